#!/usr/bin/env bash
# Runs the benchmark in a private X server and prints one table: Norvik's start-up to its first
# complete paint against a Qt window with one line of text, with and without a session bus, and
# the windows' opening; medians of RUNS runs and the median of the ratios run by run.
# Usage: bench/run-bench.sh BUILD_DIR [RUNS]   (RUNS defaults to 30)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$(realpath -- "$1")
runs=${2:-30}

work=$(mktemp -d /tmp/norvik-bench.XXXXXX)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT

# No window manager: a top-level window maps straight onto the root, where the timing sees it.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" && break; sleep 0.1; done
grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=$work

echo "| measure | the program | the window it is set against | ratio |"
echo "|---|---|---|---|"
# Norvik against the floor of any window with words in it, first as here, without a session
# bus, then with one, as on a real desktop: Qt then talks to the bus as it starts, and the floor
# no longer pays for starting dbus-launch in vain.
"$build/bench/startup_bench" "$runs" "Norvik's launcher, against the one-line-text window" \
    "$build/src/norvik" text "$build/bench/empty_window --text"
dbus-daemon --session --fork --nopidfile --address="unix:path=$work/session-bus" \
    --print-pid=3 3>"$work/dbus.pid" >/dev/null
bus=$(cat "$work/dbus.pid")
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/session-bus "$build/bench/startup_bench" "$runs" \
    "Norvik's launcher, against the one-line-text window, with a session bus" \
    "$build/src/norvik" text "$build/bench/empty_window --text"
kill "$bus"
"$build/bench/startup_bench" "$runs" "the one-line-text window, against the empty window" \
    "$build/bench/empty_window --text" empty "$build/bench/empty_window"
"$build/bench/open_bench" "$runs"
