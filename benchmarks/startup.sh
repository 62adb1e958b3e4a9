#!/usr/bin/env bash
# Start-up figure: launch to window mapped and peak memory of Zorvik against an empty Qt 6
# Widgets window and against the same window with one line edit, which shows what any
# window with text pays (reading the font configuration, loading a font), all started on
# the same virtual X display (Xvfb, no window manager).
#
# Usage: benchmarks/startup.sh [-n RUNS] [ZORVIK_BINARY ...]
#   -n RUNS   measured runs per program (default 11), after one unmeasured warm-up each
#   binaries  Zorvik builds to compare (default: build/dev/src/zorvik, built first); give
#             an older and a newer build to measure both in the same run
#
# The programs run interleaved, round after round, each round in the opposite order of the
# one before, so that load from elsewhere on the machine falls on all of them alike. Each
# run starts the program through benchmarks/startup/map_probe, which times the launch to
# the map of its window and reads the peak resident memory 1 s later (after the first
# paint). Zorvik runs in a temporary copy of data/; it is ended by SIGTERM, so it saves
# nothing. Prints every run, then the medians and each program's ratios to the empty window
# and to the window with one edit.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

runs=11
if [ "${1:-}" = "-n" ]; then
    runs="$2"
    shift 2
fi

bash scripts/install-deps.sh xvfb xauth libx11-dev
if [ $# -eq 0 ]; then
    bash scripts/build.sh dev >/dev/null
    set -- "$repo/build/dev/src/zorvik"
fi
for bin in "$@"; do
    [ -x "$bin" ] || { echo "not an executable: $bin" >&2; exit 1; }
done

helpers="$repo/build/startup"
cmake -S benchmarks/startup -B "$helpers" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$helpers" -j "$(nproc)" >/dev/null

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp data/*.txt "$work/"

# Xvfb picks a free display and writes its number to fd 3.
start_xvfb() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    : >"$work/display"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}
start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_LOGGING_RULES
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=("empty window" "window with one edit")
programs=("$helpers/empty_window" "$helpers/text_window")
for bin in "$@"; do
    names+=("$bin")
    programs+=("$bin")
done
count=${#programs[@]}

measure() { # index -> "ms kib"
    # The display is shared with nobody, but a run that cannot reach it (the server gone)
    # is repeated once on a new one.
    (cd "$work" && "$helpers/map_probe" 1000 "${programs[$1]}") && return
    kill -0 "$xvfb" 2>/dev/null && return 1
    start_xvfb
    (cd "$work" && "$helpers/map_probe" 1000 "${programs[$1]}")
}

for ((p = 0; p < count; p++)); do measure "$p" >/dev/null; done

declare -a times mems
for ((r = 0; r < runs; r++)); do
    for ((k = 0; k < count; k++)); do
        if ((r % 2 == 0)); then p=$k; else p=$((count - 1 - k)); fi
        measure "$p" >"$work/result"
        read -r ms kib <"$work/result"
        times[p]+="$ms "
        mems[p]+="$kib "
        awk -v r="$((r + 1))" -v n="${names[p]}" -v ms="$ms" -v kib="$kib" \
            'BEGIN { printf "run %2d  %-40s %8.2f ms %8.1f MiB\n", r, n, ms, kib / 1024 }'
    done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR] = $1}
    END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo
echo "Medians of $runs interleaved runs (launch to window mapped; peak resident memory):"
base_ms="$(echo "${times[0]}" | median)"
text_ms="$(echo "${times[1]}" | median)"
for ((p = 0; p < count; p++)); do
    ms="$(echo "${times[p]}" | median)"
    kib="$(echo "${mems[p]}" | median)"
    awk -v n="${names[p]}" -v ms="$ms" -v kib="$kib" -v base="$base_ms" -v text="$text_ms" \
        'BEGIN { printf "  %-40s %8.2f ms %8.1f MiB   ratio %.2f   to one edit %.2f\n",
                 n, ms, kib / 1024, ms / base, ms / text }'
done
