#!/usr/bin/env bash
# Runs Norvik's end-to-end accessibility test in a private desktop: its own X server, window
# manager, D-Bus session and AT-SPI bus, none shared with the rest of the machine.
# Usage: tests/e2e/run-a11y.sh PATH_TO_NORVIK SCENARIO.py
# Needs: xvfb, xauth, openbox, x11-utils, xdotool, dbus-x11, at-spi2-core, python3-pyatspi,
# gir1.2-gtk-3.0.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 PATH_TO_NORVIK SCENARIO.py" >&2
    exit 2
fi
norvik=$(realpath -- "$1")
if [ ! -x "$norvik" ]; then
    echo "not an executable: $1" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scenario=$here/$(basename -- "$2")
if [ ! -f "$scenario" ]; then
    echo "no such scenario: $2" >&2
    exit 2
fi

# Debian's pyatspi is installed for the system interpreter only.
python=/usr/bin/python3
missing=()
for tool in Xvfb xauth openbox xprop xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
"$python" -c "import gi; gi.require_version('Gtk', '3.0')" 2>/dev/null || missing+=(gir1.2-gtk-3.0)
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]}" >&2
    exit 2
fi

. "$here/../../scripts/desktop.sh"
desktop_own_network "$@"

work=$(mktemp -d /tmp/norvik-a11y.XXXXXX)
chmod 700 "$work"
scenario_pid=

cleanup() {
    local rc=$?
    set +e
    trap - EXIT INT TERM HUP
    trap "" PIPE
    # The application first (its pid is written by the test), then the test, then the desktop.
    if [ -s "$work/norvik.pid" ]; then
        desktop_stop_pid "$(cat "$work/norvik.pid")"
    fi
    [ -n "$scenario_pid" ] && desktop_stop_pid "$scenario_pid"
    desktop_stop
    if [ "$rc" -ne 0 ]; then
        desktop_logs
        [ -s "$work/norvik.log" ] && { echo "--- norvik.log"; tail -n 20 "$work/norvik.log"; }
    fi
    rm -rf -- "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 141' PIPE

# A private environment: nothing here reads or writes the user's own runtime, cache or config.
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/config \
    XDG_CACHE_HOME=$work/home/cache XDG_DATA_HOME=$work/home/data HOME=$work/home
unset WAYLAND_DISPLAY SESSION_MANAGER AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM LC_ALL LANGUAGE

desktop_start "$work" --a11y --wm
echo "display $DISPLAY"

# The test starts Norvik itself, to see its exit code; it writes the pid for the cleanup above.
# Qt 6 turns its AT-SPI bridge on with QT_LINUX_ACCESSIBILITY_ALWAYS_ON, as it would when a
# screen reader runs; it does not read QT_ACCESSIBILITY.
# Printing goes to a print server that is not there: nothing reaches the machine's printers.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    CUPS_SERVER=$work/no-print-server.sock
timeout --kill-after=5 90 "$python" "$scenario" "$norvik" \
    --pid-file "$work/norvik.pid" --log "$work/norvik.log" &
scenario_pid=$!
status=0
wait "$scenario_pid" || status=$?
scenario_pid=
exit "$status"
