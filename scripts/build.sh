#!/usr/bin/env bash
# Configures and builds with a preset of CMakePresets.json (default: "default", in build/), in
# $ZOO_BUILD_DIR instead of the preset's folder if that is set: everything, or with --target NAME
# only that target and what it needs. Further arguments go to CMake's configure step.
#
#   scripts/build.sh [--preset NAME] [--target NAME] [-DOPTION=VALUE ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=default
target=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --preset) preset=$2; shift 2 ;;
    --target) target=(--target "$2"); shift 2 ;;
    *) break ;;
    esac
done
folder=()
[[ -n "${ZOO_BUILD_DIR:-}" ]] && folder=(-B "$ZOO_BUILD_DIR")
cd "$root"
cmake --preset "$preset" "${folder[@]}" "$@" >/dev/null
if [[ -n "${ZOO_BUILD_DIR:-}" ]]; then
    cmake --build "$ZOO_BUILD_DIR" "${target[@]}"
else
    cmake --build --preset "$preset" "${target[@]}"
fi
