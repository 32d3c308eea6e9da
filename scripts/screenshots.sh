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
# Needs: xvfb, openbox, x11-utils, xdotool, imagemagick; x11-xserver-utils (xrdb) for xft.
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
tools=(Xvfb openbox xprop xdotool import)
[ "$how" = qt ] || tools+=(xrdb)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || { echo "missing: ${missing[*]}" >&2; exit 2; }
mkdir -p -- "$out"

work=$(mktemp -d /tmp/norvik-shots.XXXXXX)
pids=()
cleanup() {
    local i
    set +e
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
    done
    rm -rf -- "$work"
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
    XDG_CACHE_HOME=$work/home/cache
unset WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM LC_ALL LANGUAGE

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1440x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=:$display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    { echo "openbox did not start" >&2; exit 1; }

# The program runs in the LANG asked for; the tools here in C.UTF-8, which reads the titles'
# accented letters whatever locales the machine has.
program_lang=${LANG:-C.UTF-8}
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb CUPS_SERVER=$work/no-print-server.sock
if [ "$scale" != 1 ]; then
    case $how in
    qt) export QT_SCALE_FACTOR=$scale ;;
    xft) echo "Xft.dpi: $((96 * scale))" | xrdb -merge ;;
    esac
fi
LANG=$program_lang "$norvik" >"$work/norvik.log" 2>&1 &
norvik_pid=$!
pids+=("$norvik_pid")

# The program's visible window of this exact title, by the UTF-8 title that window managers
# show (_NET_WM_NAME). xdotool's --name reads the legacy WM_NAME instead, which the program
# writes in its locale's encoding: in a locale the machine lacks, its accented letters would
# not match.
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$norvik_pid" 2>/dev/null); do
        if [ "$(xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME = \"$1\"" ]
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
shot() {
    sleep 0.4 # the first paint after mapping
    import -window "$1" "$out/$2.png"
    echo "$out/$2.png"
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
    xdotool windowactivate --sync "$launcher" key Down
    id=$(window "$title")
    xdotool windowactivate --sync "$id"
    case $name in
    ui)
        shot "$id" ui-bolo
        # From the weight field to the option buttons, then to Infusione.
        xdotool key Tab Right
        shot "$id" ui-infusione
        ;;
    timi)
        shot "$id" timi-stemi
        xdotool key Right
        shot "$id" timi-nstemi
        ;;
    *) shot "$id" "$name" ;;
    esac
    xdotool windowactivate --sync "$id" key alt+F4
    wait_for 5 window_gone "$title" || { echo "not closed: $title" >&2; exit 1; }
done
