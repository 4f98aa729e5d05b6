#!/usr/bin/env bash
# Measures the program against bare Qt baselines on a virtual display of its own, alternating the
# runs (ours, baseline, ours, baseline, …), and prints every figure with median, min, max and the
# ratio ours/baseline pair by pair. See bench/README.md.
#
#   bench/run.sh [--pairs N] [--lecture-pairs N] [--quiz-pairs N] [--answers N] [--own-rounds N]
#                [--only startup,lectures,quiz,own] [--no-diagnosis] [--quick] [--shots DIR]
#                [--build DIR] [--skip-build] [--slow CORES]
#
# --slow CORES (or ZOO_BENCH_SLOW=CORES) measures as on a slower classroom machine: everything
# measured, the virtual display and the probe included, runs on that share of the processor
# (scripts/slow-machine.sh, which needs root; 0.5 is about a quarter of a two-core machine). The
# build is not slowed.
set -euo pipefail

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
build=${ZOO_BENCH_BUILD:-$(dirname "$root")/build-bench}

pairs=10
lecture_pairs=10
quiz_pairs=3
answers=40
own_rounds=5
only=startup,lectures,quiz,own
diagnosis=1
shots=
skip_build=0
slow=${ZOO_BENCH_SLOW:-}
arguments=("$@")

while [[ $# -gt 0 ]]; do
    case $1 in
        --pairs) pairs=$2; shift ;;
        --lecture-pairs) lecture_pairs=$2; shift ;;
        --quiz-pairs) quiz_pairs=$2; shift ;;
        --answers) answers=$2; shift ;;
        --own-rounds) own_rounds=$2; shift ;;
        --only) only=$2; shift ;;
        --no-diagnosis) diagnosis=0 ;;
        --quick) pairs=3; lecture_pairs=3; quiz_pairs=1; own_rounds=2 ;;
        --shots) shots=$(realpath -m "$2"); shift ;;
        --build) build=$(realpath -m "$2"); shift ;;
        --skip-build) skip_build=1 ;;
        --slow) slow=$2; shift ;;
        -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
        *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
wanted() { [[ ",$only," == *",$1,"* ]]; }
say() { echo "bench: $*" >&2; }

# --- what the benchmark needs, from Debian's packages -------------------------------------------
packages=(xvfb xauth libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev pkg-config python3)
[[ -n "$shots" ]] && packages+=(imagemagick)
"$root/scripts/setup.sh" "${packages[@]}"

# --- build: the program, its web view module, its documents, and the bench's own programs -------
if [[ $skip_build -eq 0 ]]; then
    say "building in $build"
    (cd "$root" && cmake --preset default -B "$build" >/dev/null)
    cmake --build "$build" --target zoo_bench >/dev/null
fi
# Slowed: the rest of this script again, built already, on a share of the processor.
if [[ -n "$slow" && -z "${ZOO_BENCH_SLOWED:-}" ]]; then
    slow_machine=$root/scripts/slow-machine.sh
    say "measuring on $slow of one core"
    rest=()
    skip=0
    for argument in "${arguments[@]}"; do
        if [[ $skip -eq 1 ]]; then skip=0; continue; fi
        if [[ "$argument" == --slow ]]; then skip=1; continue; fi
        rest+=("$argument")
    done
    ZOO_BENCH_SLOWED=$slow exec "$slow_machine" --cores "$slow" "$0" "${rest[@]}" --build "$build" --skip-build
fi
bin=$build/bin
tools=$build/bench
program=$bin/Зоотехния
for f in "$program" "$bin/libzootechnia-webview.so" "$tools/zoo_xprobe" "$tools/zoo_bare_window" \
         "$tools/zoo_bare_webview" "$tools/zoo_bare_lectures" "$tools/zoo_bench_answers" "$tools/zoo_same_content" \
         "$tools/zoo_bench_startup"; do
    [[ -x "$f" || -f "$f" ]] || { say "missing $f (build failed?)"; exit 1; }
done

# --- a virtual display of our own ------------------------------------------------------------------
work=$(mktemp -d /tmp/zoo-bench.XXXXXX)
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

display=
for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=$n; break; fi
done
[[ -n "$display" ]] || { say "no free display number"; exit 1; }
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
[[ -e /tmp/.X11-unix/X$display ]] || { say "Xvfb did not start"; cat "$work/xvfb.log" >&2; exit 1; }

export DISPLAY=:$display QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

results=$work/results.tsv
: >"$results"
lecture1=$bin/Заготовки/Лекция1.htm
lecture2=$bin/Заготовки/Лекция2.htm

# probe SECTION SIDE RUN SCENARIO [xprobe options] -- COMMAND...: one measured run, its figures
# appended to the results; a failed run is noted and the benchmark goes on.
probe() {
    local section=$1 side=$2 run=$3 scenario=$4
    shift 4
    local out=$work/probe.out err=$work/probe.err
    local extra=()
    if [[ -n "$shots" && "$run" == 1 ]]; then
        mkdir -p "$shots"
        extra=(--shots "$shots/$section-$side")
    fi
    if "$tools/zoo_xprobe" "$scenario" --log "$work/program.log" "${extra[@]}" "$@" >"$out" 2>"$err"; then
        awk -v s="$section" -v d="$side" -v r="$run" 'NF == 2 && $1 !~ /_at$/ {
                printf "%s\t%s\t%s\t%s\t%s\n", s, d, r, $1, $2 }' "$out" >>"$results"
    else
        printf '%s\t%s\t%s\tfailed\t1\n' "$section" "$side" "$run" >>"$results"
        say "$section $side run $run failed: $(tail -n 2 "$err" | tr '\n' ' ')"
    fi
    # The display settles between runs: nothing of the last program is left painting.
    sleep 0.3
}

# The figure a run just gave, for the progress line.
last() { awk -v k="$1" '$1 == k { print $2 }' "$work/probe.out" 2>/dev/null | tail -n 1; }

started=$(date +%s)
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
say "display :$display; results in $work until the end"
if awk -v l="${load_at_start%% *}" -v n="$(nproc)" 'BEGIN { exit !(l > 0.5 * n) }'; then
    say "the machine is busy (load average $load_at_start on $(nproc) cores): expect noisy timings"
fi

# One untimed round of each program first, so that every measured run finds its files in the page
# cache and the engine's caches made.
say "warming up"
if wanted startup; then
    probe warmup ours 0 startup --rest 200 -- "$program"
    probe warmup bare 0 startup --rest 200 -- "$tools/zoo_bare_window"
    probe warmup same 0 startup --rest 200 -- "$tools/zoo_same_content"
fi
have_lectures=1
if [[ ! -f "$lecture1" || ! -f "$lecture2" ]]; then
    have_lectures=0
    say "Лекция1.htm or Лекция2.htm is missing in $bin/Заготовки: the lecture figures are skipped"
fi
if wanted lectures && [[ $have_lectures -eq 1 ]]; then
    probe warmup ours 0 lectures-screen -- "$program"
    probe warmup bare-lectures 0 lectures-path -- "$tools/zoo_bare_lectures" "$bin"
    probe warmup bare 0 lectures-bare -- "$tools/zoo_bare_webview" "$lecture1" "$lecture2"
fi

if wanted startup; then
    for i in $(seq "$pairs"); do
        probe startup ours "$i" startup -- "$program"
        o=$(last paint_ms)
        probe startup same "$i" startup -- "$tools/zoo_same_content"
        c=$(last paint_ms)
        probe startup bare "$i" startup -- "$tools/zoo_bare_window"
        b=$(last paint_ms)
        if [[ $diagnosis -eq 1 ]]; then
            probe startup bare-gl "$i" startup -- "$tools/zoo_bare_window" --share-gl
        fi
        say "start-up $i/$pairs: ours ${o:-?} ms, same content ${c:-?} ms, bare ${b:-?} ms"
    done
fi

if wanted lectures && [[ $have_lectures -eq 1 ]]; then
    for i in $(seq "$lecture_pairs"); do
        probe lectures ours "$i" lectures-screen -- "$program"
        oe=$(last enter_paint_ms) o1=$(last lecture1_ms) o2=$(last lecture2_ms)
        probe lectures bare-lectures "$i" lectures-screen --enter-only -- "$tools/zoo_bare_lectures" "$bin"
        be=$(last enter_paint_ms)
        probe lectures bare "$i" lectures-bare -- "$tools/zoo_bare_webview" "$lecture1" "$lecture2"
        b1=$(last cold_ms) b2=$(last second_ms)
        probe path ours "$i" lectures-path -- "$program"
        op=$(last path_ms)
        probe path bare-lectures "$i" lectures-path -- "$tools/zoo_bare_lectures" "$bin"
        bp=$(last path_ms)
        say "lectures $i/$lecture_pairs: entering ${oe:-?} vs ${be:-?} ms, whole path ${op:-?} vs ${bp:-?} ms," \
            "first lecture ${o1:-?} vs cold ${b1:-?} ms, later ${o2:-?} vs ${b2:-?} ms"
    done
fi

if wanted quiz; then
    for i in $(seq "$quiz_pairs"); do
        probe quiz ours "$i" quiz --ours --answers "$answers" -- "$program"
        probe quiz bare "$i" quiz --answers "$answers" -- "$tools/zoo_bare_window" --quiz
        say "test pass $i/$quiz_pairs done"
    done
fi

if wanted startup; then
    for i in $(seq "$own_rounds"); do
        if "$tools/zoo_bench_startup" >"$work/steps.out" 2>"$work/steps.err"; then
            awk -v r="$i" 'NF == 2 && $1 ~ /_ms$/ { printf "steps\tours\t%s\t%s\t%s\n", r, $1, $2 }' \
                "$work/steps.out" >>"$results"
        else
            say "the in-process measure of the start-up steps failed: $(tail -n 2 "$work/steps.err" | tr '\n' ' ')"
        fi
    done
fi

if wanted own; then
    if "$tools/zoo_bench_answers" "$own_rounds" >"$work/own.out" 2>"$work/own.err"; then
        awk 'NF == 2 && $1 ~ /_ms$/ { printf "own\tours\t1\t%s\t%s\n", $1, $2 }' "$work/own.out" >>"$results"
    else
        say "the in-process measure of our own work failed: $(tail -n 2 "$work/own.err" | tr '\n' ' ')"
    fi
fi

# --- the machine and what was measured -------------------------------------------------------
facts=$work/facts.txt
version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "?"; }
{
    echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores;" \
         "memory $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo);" \
         "load average at the start $load_at_start, at the end $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "System: Debian $(cat /etc/debian_version), Linux $(uname -r);" \
         "Xvfb $(version xvfb), 1600x1200x24, no window manager; Mesa $(version libgl1-mesa-dri)"
    echo "Qt $(version libqt6core6), Qt WebEngine $(version libqt6webenginecore6)"
    if commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null); then
        changed=$(GIT_OPTIONAL_LOCKS=0 git -C "$root" status --porcelain 2>/dev/null | wc -l)
        echo "Program: $root at commit $commit, $changed changed or new paths; build $build (RelWithDebInfo)"
    else
        echo "Program: $root (not a git checkout); build $build (RelWithDebInfo)"
    fi
    [[ -n "${ZOO_BENCH_SLOWED:-}" ]] &&
        echo "Slowed: everything measured ran on $ZOO_BENCH_SLOWED of one core (scripts/slow-machine.sh --cores $ZOO_BENCH_SLOWED)"
    echo "Runs: $pairs start-up pairs, $lecture_pairs lecture pairs, $quiz_pairs test pairs of $answers answers," \
         "$own_rounds in-process rounds; $(($(date +%s) - started)) s in all"
} >"$facts"

report_dir=$build/bench-results
mkdir -p "$report_dir"
stamp=$(date +%Y%m%d-%H%M%S)
cp "$results" "$report_dir/$stamp.tsv"
/usr/bin/python3 "$bench/report.py" "$results" "$facts" | tee "$report_dir/$stamp.txt"
say "raw results: $report_dir/$stamp.tsv, report: $report_dir/$stamp.txt"
