#!/usr/bin/env bash
# Shows every screen on displays that classrooms and laptops have, each a virtual display of its
# own: tst_displays checks that each screen and its controls lie inside what the display shows.
#
#   tests/app/test_displays.sh TST_DISPLAYS
set -euo pipefail
test_program=$1
here=$(cd "$(dirname "$0")" && pwd)

# size | the area a taskbar leaves (x,y,width,height) | the desktop's scale
displays=(
    "1024x768||"
    "1280x1024||"
    "1366x768|0,0,1366,728|"
    "1920x1080||1.5"
)

work=$(mktemp -d /tmp/zoo-displays.XXXXXX)
server=
cleanup() {
    [[ -n $server ]] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY QT_SCALE_FACTOR || true
export QT_QPA_PLATFORM=xcb
failed=()
for display in "${displays[@]}"; do
    IFS='|' read -r size workarea scale <<<"$display"
    label="$size${workarea:+, taskbar (work area $workarea)}${scale:+, scaled $scale}"
    echo "=== $label"
    # -noreset: what the test sets on the root window stays when its client disconnects.
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    exec 3>&-
    for _ in $(seq 1200); do [[ -s $work/display ]] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$work/display")"
    : >"$work/display"
    # A taskbar is what a desktop's window manager reserves of the screen: the work area.
    [[ -n $workarea ]] && /usr/bin/python3 "$here/set_work_area.py" "$workarea"
    if ! env ${ZOO_PROGRAM_PRELOAD:+LD_PRELOAD="$ZOO_PROGRAM_PRELOAD"} ${scale:+QT_SCALE_FACTOR=$scale} \
        "$test_program"; then
        failed+=("$label")
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
done
if ((${#failed[@]})); then
    printf 'FAIL on: %s\n' "${failed[@]}"
    exit 1
fi
echo "PASS: every screen inside every display"
