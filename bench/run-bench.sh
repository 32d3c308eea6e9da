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

. "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop.sh"
desktop_own_network "$@"

work=$(mktemp -d /tmp/norvik-bench.XXXXXX)
trap 'desktop_stop; rm -rf -- "$work"' EXIT

# No window manager: a top-level window maps straight onto the root, where the timing sees it.
desktop_start "$work" || { desktop_logs >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=$work

echo "| measure | the program | the window it is set against | ratio |"
echo "|---|---|---|---|"
# Norvik against the floor of any window with words in it, first as here, without a session
# bus, then with one, as on a real desktop: Qt then talks to the bus as it starts, and the floor
# no longer pays for starting dbus-launch in vain.
"$build/bench/startup_bench" "$runs" "Norvik's launcher, against the one-line-text window" \
    "$build/src/norvik" text "$build/bench/empty_window --text"
bus=unix:path=$work/session-bus
dbus-daemon --session --nofork --nopidfile --address="$bus" >"$work/dbus.log" 2>&1 &
desktop_track $!
DBUS_SESSION_BUS_ADDRESS=$bus desktop_wait 10 desktop_has_bus_name org.freedesktop.DBus ||
    { desktop_logs >&2; echo "D-Bus did not start within 10 s" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$bus "$build/bench/startup_bench" "$runs" \
    "Norvik's launcher, against the one-line-text window, with a session bus" \
    "$build/src/norvik" text "$build/bench/empty_window --text"
desktop_stop_pid "${desktop_pids[-1]}"
unset 'desktop_pids[-1]'
"$build/bench/startup_bench" "$runs" "the one-line-text window, against the empty window" \
    "$build/bench/empty_window --text" empty "$build/bench/empty_window"
"$build/bench/open_bench" "$runs"
