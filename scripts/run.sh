#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    cat >&2 <<MSG
No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the program has nowhere to show its
window. Start it from a desktop session, or on a virtual display:
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/run.sh
MSG
    exit 1
fi
exec "$root/build/bin/Зоотехния" "$@"
