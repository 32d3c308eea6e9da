#!/usr/bin/env bash
# The launcher under a real window manager, in a private X server: its Motif hints offer a
# resizable, minimisable window with neither a maximise button nor a maximise action, and a
# maximise asked of the window manager leaves the launcher as it was.
# Usage: tests/app/window-manager.sh PATH_TO_NORVIK WINDOW_MANAGER   (openbox or icewm)
# Needs: xvfb, xauth, x11-utils, xdotool, wmctrl and the window manager.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 PATH_TO_NORVIK openbox|icewm" >&2
    exit 2
fi
norvik=$(realpath -- "$1")
wm=$2
case $wm in
openbox | icewm) ;;
*) echo "window manager is openbox or icewm, not: $wm" >&2; exit 2 ;;
esac
missing=()
for tool in Xvfb xauth xprop xdotool wmctrl "$wm"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || { echo "missing: ${missing[*]}" >&2; exit 2; }

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$here/scripts/desktop.sh"
desktop_own_network "$@"

work=$(mktemp -d /tmp/norvik-wm.XXXXXX)
chmod 700 "$work"
cleanup() {
    local rc=$?
    set +e
    trap - EXIT
    desktop_stop
    if [ "$rc" -ne 0 ]; then
        desktop_logs
        [ -s "$work/norvik.log" ] && { echo "--- norvik.log"; tail -n 20 "$work/norvik.log"; }
    fi
    rm -rf -- "$work"
    exit "$rc"
}
trap cleanup EXIT

# Every question to the display gets its own limit: one that blocks fails the test, not hangs it.
x() {
    timeout --kill-after=1 5 "$@"
}

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
    XDG_CACHE_HOME=$work/home/cache LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    CUPS_SERVER=$work/no-print-server.sock
unset WAYLAND_DISPLAY SESSION_MANAGER LC_ALL LANGUAGE QT_SCALE_FACTOR

desktop_start "$work" --screen 1280x1024x24 --xvfb -dpi --xvfb 96 --wm "$wm" ||
    { echo "no desktop with $wm" >&2; exit 1; }

"$norvik" >"$work/norvik.log" 2>&1 &
desktop_track $!
window=
find_launcher() {
    local found
    found=$(x xdotool search --onlyvisible --name '^Norvik 1\.5 beta$') || return 1
    window=${found%%$'\n'*}
    [ -n "$window" ]
}
desktop_wait 20 find_launcher || { echo "the launcher did not appear within 20 s" >&2; exit 1; }
# The window manager has framed it once it lists what may be done to it.
managed() {
    local allowed
    allowed=$(x xprop -id "$window" _NET_WM_ALLOWED_ACTIONS) || return 1
    [[ $allowed == *" = "* ]]
}
desktop_wait 10 managed || { echo "$wm did not manage the launcher within 10 s" >&2; exit 1; }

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
hints=$(x xprop -id "$window" _MOTIF_WM_HINTS) || { echo "FAIL: xprop could not read the hints" >&2; exit 1; }
motif=()
[[ $hints == *" = "* ]] && read -r -a motif <<<"${hints#* = }"
motif=("${motif[@]//,/}")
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

allowed=$(x xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
echo "$allowed"
check "$wm lets the launcher be resized" grep -q _NET_WM_ACTION_RESIZE <<<"$allowed"
check "$wm lets the launcher be minimised" grep -q _NET_WM_ACTION_MINIMIZE <<<"$allowed"
# Openbox keeps maximise for every window it lets be resized, whatever the hints say.
if [ "$wm" != openbox ]; then
    check "$wm offers no maximise" bash -c "! grep -q _NET_WM_ACTION_MAXIMIZE <<<'$allowed'"
fi

geometry() {
    local got
    got=$(x xdotool getwindowgeometry "$window") || return 1
    got=${got#*$'\n'}
    echo ${got//$'\n'/ }
}
state() {
    x xprop -id "$window" _NET_WM_STATE
}
before=$(geometry)
x wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
# The window manager handles its requests in turn: once it has put the launcher above the others,
# asked after the maximise, it has handled the maximise too.
x wmctrl -i -r "$window" -b add,above
above() {
    [[ $(state) == *_NET_WM_STATE_ABOVE* ]]
}
desktop_wait 10 above || { echo "FAIL: $wm handled no request within 10 s" >&2; exit 1; }
# A window manager that maximised it anyway: the launcher takes the maximise back, and the window
# manager puts it back where it was.
settled() {
    local now
    now=$(state) || return 1
    [[ $now != *MAXIMIZED* ]] && [ "$(geometry)" = "$before" ]
}
desktop_wait 10 settled || true
state=$(state)
after=$(geometry)
echo "after a maximise: $state"
check "a maximise leaves the launcher unmaximised" bash -c "! grep -q MAXIMIZED <<<'$state'"
check "a maximise leaves the launcher's place and size (was:$before)" \
    test "$before" = "$after"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed under $wm" >&2; exit 1; }
echo "launcher without maximise under $wm"
