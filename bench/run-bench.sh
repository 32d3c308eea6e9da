#!/usr/bin/env bash
# Runs the benchmark in a private X server and prints one table: Norvik against an empty Qt
# window, medians of RUNS runs and the median of the ratios run by run.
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

echo "| measure | Norvik (or as named) | empty Qt window | ratio |"
echo "|---|---|---|---|"
"$build/bench/startup_bench" "$runs" "Norvik, launcher" "$build/src/norvik" \
    empty "$build/bench/empty_window"
"$build/bench/startup_bench" "$runs" "the empty window with one line of text" \
    "$build/bench/empty_window --text" empty "$build/bench/empty_window"
"$build/bench/open_bench" "$runs"
