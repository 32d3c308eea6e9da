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

. "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop.sh"
desktop_own_network "$@"

work=$(mktemp -d /tmp/norvik-bench.XXXXXX)
trap 'desktop_stop; rm -rf -- "$work"' EXIT

# No window manager: a top-level window maps straight onto the root, where the timing sees it.
desktop_start "$work" || { desktop_logs >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=$work

echo "| measure | Norvik (or as named) | empty Qt window | ratio |"
echo "|---|---|---|---|"
"$build/bench/startup_bench" "$runs" "Norvik, launcher" "$build/src/norvik" \
    empty "$build/bench/empty_window"
"$build/bench/startup_bench" "$runs" "the empty window with one line of text" \
    "$build/bench/empty_window --text" empty "$build/bench/empty_window"
"$build/bench/open_bench" "$runs"
