#!/usr/bin/env bash
# Checks that every C++ source of the repository is laid out as .clang-format says, with
# Debian 12's clang-format (14: another version lays some lines out otherwise); --fix lays them
# out so.
#
#   scripts/check-format.sh [--fix]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang-format-14 >/dev/null || "$root/scripts/setup.sh" clang-format-14
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' sources < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if [[ ${1:-} == --fix ]]; then
    clang-format-14 -i "${sources[@]}"
else
    clang-format-14 --dry-run --Werror "${sources[@]}"
fi
