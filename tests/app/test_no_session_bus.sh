#!/usr/bin/env bash
# The program on a desktop without a D-Bus session bus (no DBUS_SESSION_BUS_ADDRESS, no bus in
# the runtime folder): it must start no bus of its own, which dbus-launch would leave running
# after the program has ended. Where the session has a bus, the program must stay on it (a screen
# reader reaches it there). Each time the student's way: the lectures screen, a lecture, the end.
#
#   tests/app/test_no_session_bus.sh DRIVER
set -euo pipefail
driver=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/session.sh"

# What the test and the program start carries this mark in its environment, and so does
# everything started from them: that is how their buses are told from those of the machine and of
# other tests.
mark="zoo-no-bus-$$-$RANDOM"

# The processes of D-Bus that carry the mark.
marked_buses() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        case "$(cat "/proc/$pid/comm" 2>/dev/null)" in
        dbus-launch | dbus-daemon) ;;
        *) continue ;;
        esac
        tr '\0' '\n' 2>/dev/null <"$environ" | grep -qx "ZOO_BUS_MARK=$mark" && echo "$pid"
    done
    return 0
}

end_marked() {
    local pid
    for pid in $(marked_buses); do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 600); do [[ -z "$(marked_buses)" ]] && return 0; sleep 0.1; done
    return 1
}
# Then session.sh's own clean-up, which takes the test's status from the command before it.
end_test() {
    local status=$?
    set +e
    end_marked
    (exit "$status")
    session_cleanup
}
trap end_test EXIT

# The program shown a lecture and held there, then ended. With a bus's address: prints whether
# the program was on that bus while it held ("on the bus" or "not on it").
run_program() {
    local bus=${1:-} out=$session_work/driver.txt line verdict="not on it" name pid
    : >"$out"
    coproc driver_run { ours env ZOO_BUS_MARK="$mark" timeout -k 5 180 "$driver" --hold --end close lectures 2 \
        2>>"$session_work/program.log"; }
    local from_driver=${driver_run[0]} to_driver=${driver_run[1]} driver_pid=$driver_run_PID
    while IFS= read -r line; do
        echo "$line" >>"$out"
        [[ $line == holding ]] && break
    done 2>/dev/null <&"$from_driver" || true
    if [[ -n $bus ]]; then
        for name in $(dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
            pid=$(dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ {print $2}')
            [[ -n $pid && "$(cat "/proc/$pid/comm" 2>/dev/null)" == zoo_driver ]] &&
                tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "ZOO_BUS_MARK=$mark" && verdict="on the bus"
        done
    fi
    # The driver may have ended already, and its pipes with it.
    { echo >&"$to_driver"; } 2>/dev/null || true
    while IFS= read -r line; do echo "$line" >>"$out"; done 2>/dev/null <&"$from_driver" || true
    wait "$driver_pid" || true
    if ! grep -qx "result: ok" "$out"; then
        echo "FAIL: the program did not show a lecture and end" >&2
        sed 's/^/    /' "$out" >&2
        return 1
    fi
    [[ -z $bus ]] || echo "$verdict"
}

expect() { # WHAT EXPECTED ACTUAL
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1: expected $2, got $3"
        exit 1
    fi
    echo "PASS  $1"
}

start_display 1280x1024
[[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" && ! -e "$XDG_RUNTIME_DIR/bus" ]]
command -v dbus-launch >/dev/null || { echo "FAIL: dbus-launch is missing (scripts/setup.sh installs it)"; exit 1; }

# A bus autolaunched before, as another program of the session may have: the check must see it,
# and the program must use it and start none beside it.
eval "$(ZOO_BUS_MARK=$mark dbus-launch --autolaunch="$(cat /etc/machine-id)" --sh-syntax --close-stderr </dev/null)"
autolaunched=$DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID
before=$(marked_buses | sort)
[[ -n "$before" ]] || { echo "FAIL: the check does not see the bus dbus-launch started"; exit 1; }
expect "a bus autolaunched before: the program is on it" "on the bus" "$(run_program "$autolaunched")"
expect "a bus autolaunched before: no other bus" "$before" "$(marked_buses | sort)"
end_marked || { echo "FAIL: the bus of the check did not end"; exit 1; }

# The user's bus in the runtime folder, as systemd's user session has it.
dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --fork --print-pid=1 >"$session_work/bus.pid"
session_pids+=("$(cat "$session_work/bus.pid")")
for _ in $(seq 1200); do [[ -S $XDG_RUNTIME_DIR/bus ]] && break; sleep 0.05; done
expect "the user's bus: the program is on it" "on the bus" "$(run_program "unix:path=$XDG_RUNTIME_DIR/bus")"
expect "the user's bus: no bus of its own" "" "$(marked_buses)"
kill "$(cat "$session_work/bus.pid")"
for _ in $(seq 1200); do [[ -e $XDG_RUNTIME_DIR/bus ]] || break; rm -f "$XDG_RUNTIME_DIR/bus"; sleep 0.05; done

# No bus at all: the program must start none, and leave none.
rm -rf "$HOME/.dbus"
# Fails, naming them, if buses of the program's own still run after it ended.
expect_no_bus_left() { # WHAT
    local left
    left=$(marked_buses)
    if [[ -n "$left" ]]; then
        echo "FAIL: $1: the program left D-Bus running:"
        for pid in $left; do echo "    $pid $(tr '\0' ' ' <"/proc/$pid/cmdline")"; done
        exit 1
    fi
    echo "PASS  $1: no bus of the program's own, after it ended"
}
run_program
expect_no_bus_left "no bus"

# Notes dbus-launch left of buses that are not there: one of another display whose process still
# runs, and one of this display whose process number another process has taken. The program must
# take neither for its bus, and must start none.
machine=$(cat /etc/machine-id)
display_number=${DISPLAY#:}
display_number=${display_number%%.*}
sleep 600 &
reused=$!
session_pids+=("$reused")
mkdir -p "$HOME/.dbus/session-bus"
write_note() { # DISPLAY-NUMBER
    printf "DBUS_SESSION_BUS_ADDRESS='unix:path=%s/no-such-bus,guid=00000000000000000000000000000000'\n%s\n%s\n" \
        "$session_work" "DBUS_SESSION_BUS_PID=$reused" "DBUS_SESSION_BUS_WINDOWID=2097153" \
        >"$HOME/.dbus/session-bus/$machine-$1"
}
for case in "another display" "a process number taken again"; do
    rm -rf "$HOME/.dbus/session-bus"/*
    if [[ $case == "another display" ]]; then write_note "$((display_number + 1))"; else write_note "$display_number"; fi
    run_program
    expect_no_bus_left "a note of $case"
done

# Notes of this display that are no notes: a pipe nobody writes into, which a read would wait on
# for good (no window would ever come), and a link to a device that never ends, which a read
# would take in until memory runs out. The program passes over both, and starts no bus.
for case in "a pipe" "a link to /dev/zero"; do
    rm -rf "$HOME/.dbus/session-bus"/*
    note=$HOME/.dbus/session-bus/$machine-$display_number
    if [[ $case == "a pipe" ]]; then mkfifo "$note"; else ln -s /dev/zero "$note"; fi
    run_program
    expect_no_bus_left "a note that is $case"
done
