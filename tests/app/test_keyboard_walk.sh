#!/usr/bin/env bash
# The program from the keyboard alone, on a display of its own: walk_by_keyboard.py presses keys
# on the X server and listens over AT-SPI, while the X server's own record of input shows that
# keys were pressed and the mouse never moved nor clicked.
#
#   tests/app/test_keyboard_walk.sh PROGRAM DUMP_BANKS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
dump_banks=$2
source "$here/../support/session.sh"
work=$session_work

start_display 1280x1024
start_accessibility_bus
start_window_manager
ours "$dump_banks" >"$work/banks.json"

# Every input event the server gets, as raw events of its devices.
xinput test-xi2 --root >"$work/input.log" 2>&1 &
session_pids+=($!)
timeout -k 5 300 /usr/bin/python3 "$here/walk_by_keyboard.py" --banks "$work/banks.json" >"$work/walk.log" 2>&1 &
walk_pid=$!
for _ in $(seq 600); do grep -q listening "$work/walk.log" 2>/dev/null && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb ours "$program" >"$work/program.log" 2>&1 &
session_pids+=($!)
walk_status=0
wait "$walk_pid" || walk_status=$?
cat "$work/walk.log"
((walk_status == 0)) || exit "$walk_status"

keys=$(grep -c "(RawKeyPress)" "$work/input.log" || true)
mouse=$(grep -cE "\((RawButtonPress|RawButtonRelease|RawMotion)\)" "$work/input.log" || true)
echo "input: $keys key presses, $mouse mouse events"
if ((keys == 0 || mouse != 0)); then
    echo "FAIL: the walk must be made of keys alone"
    exit 1
fi
