#!/usr/bin/env bash
# Takes a screenshot of every window of the real program, in a private X server with a window
# manager: the launcher, then each calculator opened from the launcher's list with the keyboard
# as a user does, both variants of the TIMI window and both modes of the unit window.
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER] [SCALE] [HOW]
#   OUTPUT_FOLDER  where the PNGs go (docs/ by default)
#   SCALE          1 (default) or 2: a 2x screen
#   HOW            how the screen is scaled: qt (default), through QT_SCALE_FACTOR, or xft, by
#                  the X resource Xft.dpi (96 x SCALE) loaded before the program starts, as a
#                  desktop set to a high DPI does
# Environment: NORVIK (the binary, build/src/norvik by default), LANG (C.UTF-8 by default).
# Needs: xvfb, xauth, openbox, x11-utils, xdotool, imagemagick; x11-xserver-utils (xrdb) for xft.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m -- "${1:-$here/docs}")
scale=${2:-1}
how=${3:-qt}
case $how in
qt | xft) ;;
*) echo "HOW is qt or xft, not: $how" >&2; exit 2 ;;
esac
norvik=$(realpath -- "${NORVIK:-$here/build/src/norvik}")
[ -x "$norvik" ] || { echo "not built: $norvik (run scripts/setup.sh)" >&2; exit 2; }
missing=()
tools=(Xvfb xauth openbox xprop xdotool import)
[ "$how" = qt ] || tools+=(xrdb)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || { echo "missing: ${missing[*]}" >&2; exit 2; }
mkdir -p -- "$out"

. "$here/scripts/desktop.sh"
desktop_own_network "$@"

work=$(mktemp -d /tmp/norvik-shots.XXXXXX)
trap 'desktop_stop; rm -rf -- "$work"' EXIT
wait_for() { desktop_wait "$@"; }

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/config \
    XDG_CACHE_HOME=$work/home/cache
unset WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM LC_ALL LANGUAGE

desktop_start "$work" --screen 1920x1440x24 --xvfb -dpi --xvfb 96 --wm ||
    { desktop_logs >&2; exit 1; }

# The program runs in the LANG asked for; the tools here in C.UTF-8, which reads the titles'
# accented letters whatever locales the machine has.
program_lang=${LANG:-C.UTF-8}
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb CUPS_SERVER=$work/no-print-server.sock
if [ "$scale" != 1 ]; then
    case $how in
    qt) export QT_SCALE_FACTOR=$scale ;;
    xft) echo "Xft.dpi: $((96 * scale))" | timeout 10 xrdb -merge ;;
    esac
fi
LANG=$program_lang "$norvik" >"$work/norvik.log" 2>&1 &
norvik_pid=$!
desktop_track "$norvik_pid"

# The program's visible window of this exact title, by the UTF-8 title that window managers
# show (_NET_WM_NAME). xdotool's --name reads the legacy WM_NAME instead, which the program
# writes in its locale's encoding: in a locale the machine lacks, its accented letters would
# not match.
find_window() {
    local id
    for id in $(timeout 3 xdotool search --onlyvisible --pid "$norvik_pid" 2>/dev/null); do
        if [ "$(timeout 3 xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME = \"$1\"" ]
        then
            echo "$id"
            return 0
        fi
    done
    return 1
}
window_gone() { ! find_window "$1"; }
window() {
    wait_for 10 find_window "$1" || { echo "no window: $1" >&2; exit 1; }
    find_window "$1"
}
# A window is shot once it has painted: two captures 0.3 s apart the same, within 10 s.
same_twice() {
    timeout 10 import -window "$1" "$work/shot.png" || return 1
    if [ -f "$work/previous.png" ] && cmp -s "$work/shot.png" "$work/previous.png"; then
        return 0
    fi
    mv -f "$work/shot.png" "$work/previous.png"
    sleep 0.3
    return 1
}
shot() {
    rm -f "$work/previous.png"
    wait_for 10 same_twice "$1" || { echo "the window did not settle: $2" >&2; exit 1; }
    mv -f "$work/shot.png" "$out/$2.png"
    echo "$out/$2.png"
}

# A keystroke or an activation that the display does not finish within 10 s ends the run.
drive() {
    timeout 10 xdotool "$@" || { echo "xdotool did not finish: $*" >&2; exit 1; }
}

launcher=$(window "Norvik 1.5 beta")
shot "$launcher" launcher

# The launcher's list in its sorted order; Down in the list opens the next entry's window.
calculators=(
    "Calcolo Età:eta"
    "Calcolo gamma (microgr./Kg/min):gamma"
    "Calcolo Unità Internazionali - UI:ui"
    "Conversione gocce e millilitri:gg"
    "Frequenza Cardiaca:fc"
    "Calcolo Glasgow Coma Scale:gcs"
    "Peso ideale - BMI:bmi"
    "Calcolo Pressione Media Arteriosa:pma"
    "Calcolo QT corretto:qtc"
    "Revised Trauma Score di Champion:rtsc"
    "TIMI Risk Score per N/STEMI:timi"
)
for entry in "${calculators[@]}"; do
    title=${entry%%:*}
    name=${entry##*:}
    drive windowactivate --sync "$launcher" key Down
    id=$(window "$title")
    drive windowactivate --sync "$id"
    case $name in
    ui)
        shot "$id" ui-bolo
        # From the weight field to the option buttons, then to Infusione.
        drive key Tab Right
        shot "$id" ui-infusione
        ;;
    timi)
        shot "$id" timi-stemi
        drive key Right
        shot "$id" timi-nstemi
        ;;
    *) shot "$id" "$name" ;;
    esac
    drive windowactivate --sync "$id" key alt+F4
    wait_for 5 window_gone "$title" || { echo "not closed: $title" >&2; exit 1; }
done
