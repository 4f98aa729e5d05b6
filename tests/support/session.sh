# Sourced by the tests that run the program on a desktop of their own: a virtual display, a private
# D-Bus session with the accessibility bus, a home and settings of the test's own. Everything it
# starts is ended when the test exits; on failure the program's output is shown.
#
#   source tests/support/session.sh
#   start_display 1600x1200        # exports DISPLAY
#   start_accessibility_bus        # what a desktop does when the student turns a screen reader on
#   start_window_manager           # activates windows and gives them the keyboard, as every desktop
#   ours PROGRAM ARGS...           # a program of ours (a sanitized build's preload goes to it alone)

session_work=$(mktemp -d /tmp/zoo-session.XXXXXX)
session_pids=()

session_cleanup() {
    local status=$?
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do kill "${session_pids[i]}" 2>/dev/null || true; done
    sleep 0.3
    for pid in "${session_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    [[ -n "${DBUS_SESSION_BUS_PID:-}" ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    if ((status != 0)); then
        echo "--- the program's output"
        cat "$session_work/program.log" 2>/dev/null || true
    fi
    rm -rf "$session_work"
    exit "$status"
}
trap session_cleanup EXIT

# Nothing of this machine's own session.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM WAYLAND_DISPLAY QT_ACCESSIBILITY LD_PRELOAD || true
export HOME=$session_work/home XDG_RUNTIME_DIR=$session_work/run XDG_CONFIG_HOME=$session_work/home/.config
export XDG_CACHE_HOME=$session_work/home/.cache GSETTINGS_BACKEND=memory LANG=C.UTF-8
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"

start_display() {
    exec 3>"$session_work/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    session_pids+=($!)
    exec 3>&-
    for _ in $(seq 1200); do [[ -s $session_work/display ]] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$session_work/display")"
}

start_accessibility_bus() {
    eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
        { read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; DBUS_SESSION_BUS_PID=$pid"; })"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$session_work/launcher.log" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 1200); do
        timeout 2 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    timeout 60 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

start_window_manager() {
    openbox --sm-disable --config-file /dev/null >"$session_work/openbox.log" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 1200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
}

ours() { env ${ZOO_PROGRAM_PRELOAD:+LD_PRELOAD="$ZOO_PROGRAM_PRELOAD"} "$@"; }
