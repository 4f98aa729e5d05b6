#!/usr/bin/env bash
# The program on a Wayland desktop: Debian's weston with its headless back end and XWayland.
# With XWayland the program takes X11 by itself (its windows keep their places there); without
# it, Qt's own Wayland support; a user's QT_QPA_PLATFORM always wins. Each time the welcome
# screen must come up and lead to the About screen and back.
#
#   tests/wayland/test_weston.sh DRIVER
set -euo pipefail
driver=$1

work=$(mktemp -d /tmp/zoo-weston.XXXXXX)
weston_pid=
cleanup() {
    local status=$?
    if [[ -n "$weston_pid" ]]; then
        kill "$weston_pid" 2>/dev/null || true
        for _ in $(seq 600); do kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$weston_pid" 2>/dev/null || true
    fi
    ((status == 0)) || { echo "--- weston's log"; tail -n 30 "$work/weston.log" 2>/dev/null || true; }
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LD_PRELOAD || true
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# XWayland puts its socket here.
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix

weston --backend=headless-backend.so --use-pixman --width=1600 --height=1200 --socket=zoo-weston \
    --idle-time=0 --no-config --xwayland --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 600); do [[ -S $XDG_RUNTIME_DIR/zoo-weston ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/zoo-weston ]] || { echo "FAIL: weston did not start"; exit 1; }
export WAYLAND_DISPLAY=zoo-weston
# XWayland starts with its first client; weston says which display it serves.
xdisplay=
for _ in $(seq 600); do
    xdisplay=$(sed -n 's/.*listening on display \(:[0-9]\+\).*/\1/p' "$work/weston.log" | tail -n 1)
    [[ -n "$xdisplay" ]] && break
    sleep 0.1
done
[[ -n "$xdisplay" ]] || { echo "FAIL: weston offers no XWayland"; exit 1; }
for _ in $(seq 600); do DISPLAY=$xdisplay xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

failures=0
run() { # NAME EXPECTED-PLATFORM ENV...
    local name=$1 expected=$2
    shift 2
    local out=$work/out.txt
    # A sanitized build's preload (ZOO_PROGRAM_PRELOAD) goes to the driver only.
    if env "$@" ${ZOO_PROGRAM_PRELOAD:+LD_PRELOAD="$ZOO_PROGRAM_PRELOAD"} timeout -k 5 120 "$driver" welcome \
        >"$out" 2>"$work/err.txt" &&
        grep -qx "platform: $expected" "$out" && grep -qx "result: ok" "$out"; then
        echo "PASS  $name: $(grep '^platform:' "$out")"
    else
        echo "FAIL  $name (expected platform $expected)"
        sed 's/^/    /' "$out"
        tail -n 5 "$work/err.txt" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}
run "a Wayland desktop with XWayland" xcb DISPLAY="$xdisplay"
run "a Wayland desktop without XWayland" wayland
run "the user's own choice" wayland DISPLAY="$xdisplay" QT_QPA_PLATFORM=wayland
((failures == 0))
