#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan, UBSan) and runs each for a bounded
# time, two at a time, from its seed corpus in fuzz/corpus (and, for the catalogue load, the
# shipped data files). Inputs that add coverage collect in build/fuzz/runs/corpus-<target>
# and seed the next run. Fails on a crash, a sanitizer report or a broken property; the
# input is then saved as build/fuzz/runs/<target>-crash-*.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/build.sh fuzz
runs=build/fuzz/runs
mkdir -p "$runs"

run() {
    local target=$1 max_len=$2
    shift 2
    mkdir -p "$runs/corpus-$target"
    if build/fuzz/fuzz/"$target" "$runs/corpus-$target" "fuzz/corpus/${target#fuzz_}" "$@" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$runs/$target-" >"$runs/$target.log" 2>&1; then
        echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$runs/$target.log")"
    else
        echo "$target FAILED:"
        tail -n 60 "$runs/$target.log"
        return 1
    fi
}

( run fuzz_catalogue 4096 data && run fuzz_numbers 512 ) & lane1=$!
( run fuzz_restore 1024 && run fuzz_wording 64 ) & lane2=$!
status=0
wait "$lane1" || status=1
wait "$lane2" || status=1
exit "$status"
