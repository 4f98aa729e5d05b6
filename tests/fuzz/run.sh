#!/usr/bin/env bash
# Fuzzes the GIFT reader with libFuzzer (Debian's clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer), from seeds: the traps of GIFT, the sample tests, a few faults.
#
#   tests/fuzz/run.sh                 a short run, as CI does: 100000 inputs
#   tests/fuzz/run.sh 1000000         that many inputs (docs/testing.md)
#
# It builds into build-fuzz/ and keeps what it learnt in build-fuzz/corpus/; a crash, a hang
# (an input that takes more than 10 s) or a leak stops it and leaves the input in build-fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-100000}
build="$root/build-fuzz"

"$root/scripts/setup.sh" clang-14 libclang-rt-14-dev
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root/tests/fuzz/seeds/"* "$root/tests/quiz/gift-pegjs/traps.gift" "$corpus/"
for sample in "$root"/build/bin/Заготовки/"Образцы тестов"/*.gift; do
    [[ -f "$sample" ]] && cp "$sample" "$corpus/sample-$(basename "$sample" | md5sum | cut -c1-8).gift"
done

cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ./fuzz_gift -runs="$runs" -timeout=10 -max_len=4096 -dict="$root/tests/fuzz/gift.dict" \
    -print_final_stats=1 "$corpus"
