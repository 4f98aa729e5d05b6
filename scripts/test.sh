#!/usr/bin/env bash
# Sets up what is missing, checks the sources' layout, builds, and runs every test; then builds
# the same tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them again. The web
# view's tests need a real X display: they get a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# The sources laid out as .clang-format says, before anything is built.
"$root/scripts/check-format.sh"
# An independent reader of GIFT files, from the npm registry, for the test of the sample tests.
command -v npm >/dev/null || "$root/scripts/setup.sh" nodejs npm
[[ -d "$root/tests/quiz/gift-pegjs/node_modules/gift-pegjs" ]] ||
    npm ci --prefix "$root/tests/quiz/gift-pegjs" --no-audit --no-fund

# The tests of one preset of CMakePresets.json, on a virtual display of their own.
run_tests() {
    (cd "$root" && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$1")
}

# On a test machine (CI runs as root) the package is also built, installed, run and purged.
preset=default
[[ $(id -u) -eq 0 || -n "${ZOO_PACKAGE_TEST:-}" ]] && preset=package-test
"$root/scripts/build.sh" --preset $preset
run_tests $preset

"$root/scripts/build.sh" --preset sanitizers
run_tests sanitizers

# The GIFT reader under libFuzzer, briefly; "tests/fuzz/run.sh 1000000" is the long run.
"$root/tests/fuzz/run.sh" 100000
