#!/usr/bin/env bash
# Runs Norvik's end-to-end accessibility test in a private desktop: its own X server, window
# manager, D-Bus session and AT-SPI bus, none shared with the rest of the machine.
# Usage: tests/e2e/run-a11y.sh PATH_TO_NORVIK SCENARIO.py
# Needs: xvfb, openbox, x11-utils, xdotool, dbus-x11, at-spi2-core, python3-pyatspi,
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
for tool in Xvfb openbox xprop xdotool dbus-daemon /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
"$python" -c "import gi; gi.require_version('Gtk', '3.0')" 2>/dev/null || missing+=(gir1.2-gtk-3.0)
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]}" >&2
    exit 2
fi

work=$(mktemp -d /tmp/norvik-a11y.XXXXXX)
chmod 700 "$work"
pids=()

cleanup() {
    local rc=$? pid i
    set +e
    trap - EXIT INT TERM HUP
    trap "" PIPE
    # The application first (its pid is written by the test), then the desktop, newest first.
    if [ -s "$work/norvik.pid" ]; then
        pids+=("$(cat "$work/norvik.pid")")
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$rc" -ne 0 ]; then
        for log in "$work"/*.log; do
            [ -s "$log" ] || continue
            echo "--- $(basename "$log")"
            tail -n 20 "$log"
        done
    fi
    rm -rf -- "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 141' PIPE

# Polls a command for up to $1 seconds.
wait_for() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A private environment: nothing here reads or writes the user's own runtime, cache or config.
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/config \
    XDG_CACHE_HOME=$work/home/cache XDG_DATA_HOME=$work/home/data HOME=$work/home
unset WAYLAND_DISPLAY SESSION_MANAGER AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM LC_ALL LANGUAGE

# The X server picks a free display itself and tells which one.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
echo "display $DISPLAY"

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" \
    >"$work/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/session-bus
wait_for 10 dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply \
    /org/freedesktop/DBus org.freedesktop.DBus.GetId || { echo "D-Bus did not start" >&2; exit 1; }

# The accessibility bus; its registry daemon is started on demand by that bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
# Asking the bus itself for its address too early would start a second, untracked launcher.
wait_for 10 sh -c 'dbus-send --session --dest=org.freedesktop.DBus --type=method_call \
    --print-reply /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus |
    grep -q "boolean true"' || { echo "the AT-SPI bus did not start" >&2; exit 1; }

# A window manager, as on any desktop: it gives the focus back to a window when a dialog above
# it closes.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    { echo "openbox did not start" >&2; exit 1; }

# The test starts Norvik itself, to see its exit code; it writes the pid for the cleanup above.
# Qt 6 turns its AT-SPI bridge on with QT_LINUX_ACCESSIBILITY_ALWAYS_ON, as it would when a
# screen reader runs; it does not read QT_ACCESSIBILITY.
# Printing goes to a print server that is not there: nothing reaches the machine's printers.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    CUPS_SERVER=$work/no-print-server.sock
timeout --kill-after=5 90 "$python" "$scenario" "$norvik" \
    --pid-file "$work/norvik.pid" --log "$work/norvik.log" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
unset 'pids[-1]'
exit "$status"
