#!/usr/bin/env bash
# Sets up what is missing, builds the program (not its tests), and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the program, its web view module and its documents: not the tests.
"$root/scripts/build.sh" --target zootechnia
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    cat >&2 <<MSG
No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the program has nowhere to show its
window. Start it from a desktop session, or on a virtual display:
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/run.sh
MSG
    exit 1
fi
exec "${ZOO_BUILD_DIR:-$root/build}/bin/Зоотехния" "$@"
