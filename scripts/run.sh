#!/usr/bin/env bash
# Installs what is missing, builds and starts Zorvik the way its menu entry does: the
# launcher prepares ${ZORVIK_HOME:-${XDG_DATA_HOME:-~/.local/share}/zorvik} from data/ (first
# run: a copy; later: newer catalogues you never changed replace yours, your saved units
# carried over by name; catalogues you edited stay) and starts the program there.
# Without a display it runs on a virtual one (Xvfb) and saves a screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless=1
    bash scripts/install-deps.sh xvfb xauth imagemagick x11-utils
else
    bash scripts/install-deps.sh
fi
bash scripts/build.sh dev

launch=("$repo/build/dev/src/launcher/zorvik-launcher" --data "$repo/data"
        --program "$repo/build/dev/src/zorvik")
workdir="${ZORVIK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zorvik}"
echo "Zorvik works in $workdir"

if [ "$headless" -eq 0 ]; then
    exec "${launch[@]}"
fi

echo "No display found: starting Zorvik on a virtual display (Xvfb) to show that it works."
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"${launch[@]}" &
app=$!
sleep 4
if ! kill -0 "$app" 2>/dev/null; then
    wait "$app"
    exit $?
fi
shot="$workdir/zorvik-screenshot.png"
import -window root "$shot"
echo "Screenshot of the window: $shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
