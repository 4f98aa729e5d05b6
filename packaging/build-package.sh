#!/usr/bin/env bash
# Builds the Debian package of the program from this tree and checks it with lintian.
#
# Installs what is missing for building (scripts/setup.sh) and for packing and checking
# (dpkg-dev, file, lintian), configures a release build of its own, builds it, packs it with
# CPack and runs lintian on the result. The last line it prints is the path of the .deb.
#
#   ZOO_PACKAGE_BUILD_DIR   the build folder (default: build-package/ at the repository root)
#   ZOO_LINTIAN=0           do not run lintian
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${ZOO_PACKAGE_BUILD_DIR:-$root/build-package}")
# Whatever the caller's umask, the files and folders packed get the usual modes.
umask 022

say() { printf 'build-package: %s\n' "$*" >&2; }

tools=(dpkg-dev file xz-utils)
[[ "${ZOO_LINTIAN:-1}" == 0 ]] || tools+=(lintian)
"$root/scripts/setup.sh" "${tools[@]}" >&2

# Debian's compiler and linker flags: hardening (fortified functions, full RELRO, immediate
# binding, stack protection). No -g: the package ships stripped binaries. Warnings are not
# errors here, so that a warning only these flags bring out cannot stop a release;
# scripts/test.sh builds with warnings as errors.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
cd "$root"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

say "configuring $build"
cmake --preset package -B "$build" \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >&2
# The changelog's latest entry must be the version being packed: the package's history and
# the software centre's release date come from it.
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
project_version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
if [[ -z "$project_version" || "$changelog_version" != "$project_version" ]]; then
    say "packaging/changelog starts with version $changelog_version, the package is '$project_version':"
    say "add an entry for the project's version at the top of packaging/changelog"
    exit 1
fi

say "building"
cmake --build "$build" >&2

say "packing"
rm -f "$build"/zootechnia_*.deb
(cd "$build" && cpack -G DEB) >&2
debs=("$build"/zootechnia_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
    say "cpack left no single zootechnia_*.deb in $build"
    exit 1
fi
deb=${debs[0]}

if [[ "${ZOO_LINTIAN:-1}" != 0 ]]; then
    say "lintian $(basename "$deb")"
    # Errors stop the build; warnings and notes are shown. The tags the package accepts on
    # purpose are overridden, with the reasons, in packaging/lintian-overrides.
    LC_ALL=C.UTF-8 lintian --tag-display-limit 0 --display-experimental --pedantic \
        --fail-on error "$deb" >&2
fi

say "done"
echo "$deb"
