#!/usr/bin/env bash
# The launcher under a real window manager, in a private X server: its Motif hints offer a
# resizable, minimisable window with neither a maximise button nor a maximise action, and a
# maximise asked of the window manager leaves the launcher as it was.
# Usage: tests/app/window-manager.sh PATH_TO_NORVIK WINDOW_MANAGER   (openbox or icewm)
# Needs: xvfb, x11-utils, xdotool, wmctrl and the window manager.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 PATH_TO_NORVIK openbox|icewm" >&2
    exit 2
fi
norvik=$(realpath -- "$1")
wm=$2
case $wm in
openbox) wm_command=(openbox --sm-disable) ;;
icewm) wm_command=(icewm) ;;
*) echo "window manager is openbox or icewm, not: $wm" >&2; exit 2 ;;
esac
missing=()
for tool in Xvfb xprop xdotool wmctrl "$wm"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || { echo "missing: ${missing[*]}" >&2; exit 2; }

work=$(mktemp -d /tmp/norvik-wm.XXXXXX)
chmod 700 "$work"
pids=()
cleanup() {
    local rc=$? i
    set +e
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
    done
    if [ "$rc" -ne 0 ]; then
        for log in "$work"/*.log; do
            [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
        done
    fi
    rm -rf -- "$work"
    exit "$rc"
}
trap cleanup EXIT

wait_for() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
    XDG_CACHE_HOME=$work/home/cache LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    CUPS_SERVER=$work/no-print-server.sock
unset WAYLAND_DISPLAY SESSION_MANAGER LC_ALL LANGUAGE QT_SCALE_FACTOR

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=:$display
"${wm_command[@]}" >"$work/wm.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    { echo "$wm did not start" >&2; exit 1; }

"$norvik" >"$work/norvik.log" 2>&1 &
pids+=($!)
window=
find_launcher() { window=$(xdotool search --onlyvisible --name '^Norvik 1\.5 beta$' | head -n 1); [ -n "$window" ]; }
wait_for 20 find_launcher || { echo "the launcher did not appear" >&2; exit 1; }
# The window manager has framed it once it lists what may be done to it.
wait_for 10 sh -c "xprop -id $window _NET_WM_ALLOWED_ACTIONS | grep -q ' = '" ||
    { echo "$wm did not manage the launcher" >&2; exit 1; }

failures=0
check() { # description, then a command that holds
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}

# Flags, functions, decorations: the first three numbers of the Motif hints.
read -r -a motif < <(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ',')
echo "_MOTIF_WM_HINTS: ${motif[*]:-none}"
[ ${#motif[@]} -ge 3 ] || { echo "FAIL: the launcher sets no Motif hints" >&2; exit 1; }
flags=$((motif[0])) functions=$((motif[1])) decorations=$((motif[2]))
bit() { (($1 & $2)); }
nobit() { ! (($1 & $2)); }
check "the hints give functions and decorations" bit "$flags" 3
check "functions are listed, not all of them" nobit "$functions" 0x01
check "functions: resize" bit "$functions" 0x02
check "functions: move" bit "$functions" 0x04
check "functions: minimise" bit "$functions" 0x08
check "functions: no maximise" nobit "$functions" 0x10
check "functions: close" bit "$functions" 0x20
check "decorations are listed, not all of them" nobit "$decorations" 0x01
check "decorations: a sizable border" bit "$decorations" 0x04
check "decorations: a minimise button" bit "$decorations" 0x20
check "decorations: no maximise button" nobit "$decorations" 0x40

allowed=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
echo "$allowed"
check "$wm lets the launcher be resized" grep -q _NET_WM_ACTION_RESIZE <<<"$allowed"
check "$wm lets the launcher be minimised" grep -q _NET_WM_ACTION_MINIMIZE <<<"$allowed"
# Openbox keeps maximise for every window it lets be resized, whatever the hints say.
if [ "$wm" != openbox ]; then
    check "$wm offers no maximise" bash -c "! grep -q _NET_WM_ACTION_MAXIMIZE <<<'$allowed'"
fi

before=$(xdotool getwindowgeometry "$window" | tail -n +2 | tr -s ' \n' ' ')
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 1
state=$(xprop -id "$window" _NET_WM_STATE)
after=$(xdotool getwindowgeometry "$window" | tail -n +2 | tr -s ' \n' ' ')
echo "after a maximise: $state"
check "a maximise leaves the launcher unmaximised" bash -c "! grep -q MAXIMIZED <<<'$state'"
check "a maximise leaves the launcher's place and size (was:$before)" \
    test "$before" = "$after"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed under $wm" >&2; exit 1; }
echo "launcher without maximise under $wm"
