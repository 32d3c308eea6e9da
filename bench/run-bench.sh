#!/usr/bin/env bash
# Runs the benchmark in a private X server and prints one table: Norvik's start-up to its first
# complete paint against a Qt window with one line of text, with and without a session bus, and
# the windows' opening; for each, the medians of PAIRS pairs of runs, the two programs taking
# turns, and the median and interquartile range of the pairs' ratios. The machine and its load
# average, at the start and at the end, are printed beside the table.
#
# Usage: bench/run-bench.sh [--compare OTHER_BUILD_DIR] BUILD_DIR [PAIRS]   (PAIRS: 41 by default)
#   --compare  sets this build's Norvik against the Norvik of another build tree (its parent
#              commit, say) in the same run, without and with a session bus, instead of against
#              the Qt windows.
set -euo pipefail

usage() {
    echo "usage: $0 [--compare OTHER_BUILD_DIR] BUILD_DIR [PAIRS]" >&2
    exit 2
}
arguments=("$@")
other=
if [ "${1:-}" = --compare ]; then
    [ $# -ge 2 ] || usage
    other=$(realpath -- "$2")
    shift 2
fi
[ $# -ge 1 ] && [ $# -le 2 ] || usage
build=$(realpath -- "$1")
pairs=${2:-41}
[[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "PAIRS is a whole number above 0, not: $pairs" >&2; exit 2; }
for program in "$build/src/norvik" ${other:+"$other/src/norvik"}; do
    [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done

. "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop.sh"
desktop_own_network "${arguments[@]}"

work=$(mktemp -d /tmp/norvik-bench.XXXXXX)
trap 'desktop_stop; rm -rf -- "$work"' EXIT

# The machine: its processors, its system and Qt; the load average as /proc/loadavg gives it
# (over 1, 5 and 15 minutes).
machine() {
    local system qt
    system=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}") || system=
    qt=$(dpkg-query -W -f '${Version}' libqt6core6 2>/dev/null) || qt=
    echo "machine: $(nproc) processors, ${system:-an unknown system}${qt:+, Qt $qt}"
}
load() { echo "load average $1: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5 and 15 minutes)"; }

# No window manager: a top-level window maps straight onto the root, where the timing sees it.
desktop_start "$work" || { desktop_logs >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=$work

# A session bus of its own, for the rows that run as on a real desktop: Qt then talks to the bus
# as it starts, and no program pays for starting dbus-launch in vain.
bus=unix:path=$work/session-bus
start_bus() {
    dbus-daemon --session --nofork --nopidfile --address="$bus" >"$work/dbus.log" 2>&1 &
    desktop_track $!
    DBUS_SESSION_BUS_ADDRESS=$bus desktop_wait 10 desktop_has_bus_name org.freedesktop.DBus ||
        { desktop_logs >&2; echo "D-Bus did not start within 10 s" >&2; exit 1; }
}
stop_bus() {
    desktop_stop_pid "${desktop_pids[-1]}"
    unset 'desktop_pids[-1]'
}

machine
load "at the start"
echo
echo "| measure | the program | the one it is set against | ratio (median) | ratio's interquartile range |"
echo "|---|---|---|---|---|"
if [ -n "$other" ]; then
    "$build/bench/startup_bench" "$pairs" "Norvik ($build), against Norvik ($other)" \
        "$build/src/norvik" other "$other/src/norvik"
    start_bus
    DBUS_SESSION_BUS_ADDRESS=$bus "$build/bench/startup_bench" "$pairs" \
        "Norvik ($build), against Norvik ($other), with a session bus" \
        "$build/src/norvik" other "$other/src/norvik"
    stop_bus
else
    # Norvik against the floor of any window with words in it, first as here, without a session
    # bus, then with one, as on a real desktop.
    "$build/bench/startup_bench" "$pairs" "Norvik's launcher, against the one-line-text window" \
        "$build/src/norvik" text "$build/bench/empty_window --text"
    start_bus
    DBUS_SESSION_BUS_ADDRESS=$bus "$build/bench/startup_bench" "$pairs" \
        "Norvik's launcher, against the one-line-text window, with a session bus" \
        "$build/src/norvik" text "$build/bench/empty_window --text"
    stop_bus
    "$build/bench/startup_bench" "$pairs" "the one-line-text window, against the empty window" \
        "$build/bench/empty_window --text" empty "$build/bench/empty_window"
    "$build/bench/open_bench" "$pairs"
fi
echo
load "at the end"
