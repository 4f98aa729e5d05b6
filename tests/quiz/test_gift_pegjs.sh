#!/usr/bin/env bash
# The sample tests and a file of GIFT's traps, read by the program and by gift-pegjs, a GIFT reader
# written apart from it (installed from the npm registry by scripts/test.sh): the same questions,
# answers and right answers.
#
#   test_gift_pegjs.sh READ-GIFT-TOOL SAMPLES-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
reader=$1
samples=$2
if [[ ! -d "$here/gift-pegjs/node_modules/gift-pegjs" ]]; then
    echo "gift-pegjs is not installed: scripts/test.sh installs it (npm ci --prefix tests/quiz/gift-pegjs)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for sample in "$samples"/*.gift; do
    "$reader" "$sample" >"$work/ours.json"
    node "$here/gift-pegjs/compare.mjs" "$sample" "$work/ours.json"
    count=$((count + 1))
done
[[ $count -eq 3 ]] || { echo "expected 3 sample tests in $samples, found $count" >&2; exit 1; }
"$reader" "$here/gift-pegjs/traps.gift" >"$work/ours.json"
node "$here/gift-pegjs/compare.mjs" "$here/gift-pegjs/traps.gift" "$work/ours.json"
