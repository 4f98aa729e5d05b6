#!/usr/bin/env bash
# Builds the program and saves a picture of every screen into screenshots/ (or the folder given),
# on a virtual display: no desktop needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
out=$(realpath -m "${1:-$root/screenshots}")
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$root/build/bin/zoo_screenshots" "$out"
