#!/usr/bin/env bash
# Reads the program over the accessibility bus, as a screen reader such as Orca does: the program
# runs on a virtual display of its own with a private D-Bus session and the AT-SPI bus, and
# read_screens.py walks it through every quiz and a lecture.
#
#   tests/accessibility/test_atspi.sh PROGRAM DUMP_BANKS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
dump_banks=$2
source "$here/../support/session.sh"
work=$session_work

start_display 1600x1200
start_accessibility_bus

ours "$dump_banks" >"$work/banks.json"
# The reader listens first, as one that starts with the student's session does.
timeout -k 5 600 /usr/bin/python3 "$here/read_screens.py" --banks "$work/banks.json" >"$work/reader.log" 2>&1 &
reader_pid=$!
for _ in $(seq 600); do grep -q listening "$work/reader.log" 2>/dev/null && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb
ours "$program" >"$work/program.log" 2>&1 &
program_pid=$!
session_pids+=($program_pid)
reader_status=0
wait "$reader_pid" || reader_status=$?
cat "$work/reader.log"
((reader_status == 0)) || exit "$reader_status"
# The reader ended with «Закончить тестирование»: the program ends, and well.
for _ in $(seq 600); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: the program did not end after «Закончить тестирование»"
    exit 1
fi
wait "$program_pid"
