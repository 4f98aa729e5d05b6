#!/usr/bin/env bash
# Configures and builds in build/ (or $ZOO_BUILD_DIR): everything, or with --target NAME only
# that target and what it needs. Further arguments go to CMake's configure step.
#
#   scripts/build.sh [--target NAME] [-DOPTION=VALUE ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOO_BUILD_DIR:-$root/build}
target=()
if [[ "${1:-}" == "--target" ]]; then
    target=(--target "$2")
    shift 2
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" "${target[@]}"
