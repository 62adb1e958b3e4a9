#!/usr/bin/env bash
# Starts Zorvik on a private AT-SPI bus (a D-Bus session, a virtual display and the
# accessibility bus launcher) in a temporary folder holding the shipped data, and runs
# check_window.py against it. Usage: run_atspi.sh ZORVIK_EXE DATA_DIR
# Exits 77 with a SKIP line when a tool is missing; every step is bounded in time.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "$1")"
data="$(realpath "$2")"
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
    echo "SKIP: $* (scripts/install-deps.sh installs it)"
    exit 77
}

if [ "${3:-}" != "--in-session" ]; then
    for tool in dbus-run-session Xvfb timeout; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x "$launcher" ] || skip "$launcher (at-spi2-core) is not installed"
    python=""
    for candidate in python3 /usr/bin/python3; do
        if "$candidate" -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi' 2>/dev/null; then
            python="$candidate"
            break
        fi
    done
    [ -n "$python" ] || skip "python3-gi or gir1.2-atspi-2.0 is not installed"
    export ZORVIK_ATSPI_PYTHON="$python"
    exec timeout -k 5 60 dbus-run-session -- bash "$0" "$exe" "$data" --in-session
fi

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# The display is ready once its socket is there and the server still runs.
for _ in $(seq 50); do
    [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    sleep 0.1
done
kill -0 "${pids[0]}" 2>/dev/null || { echo "Xvfb ended"; cat "$work/xvfb.log"; exit 1; }

"$launcher" --launch-immediately 2>"$work/bus.log" &
pids+=($!)

# With a window manager the window is activated, and the check also leaves it and comes back.
if command -v openbox >/dev/null && command -v xdotool >/dev/null; then
    openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "$work/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$work/wm-ready" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
    export ZORVIK_ATSPI_WM=1
else
    echo "No openbox and xdotool: the window's activation is not checked"
fi

mkdir "$work/home"
cp "$data"/*.txt "$work/home/"
cd "$work/home"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" 2>"$work/zorvik.log" &
pids+=($!)

status=0
timeout -k 2 50 "$ZORVIK_ATSPI_PYTHON" "$here/check_window.py" || status=$?
[ "$status" -eq 0 ] || { echo "Zorvik's messages:"; cat "$work/zorvik.log"; }
exit "$status"
