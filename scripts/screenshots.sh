#!/usr/bin/env bash
# Takes a screenshot of every window of the real program, in a private X server with a window
# manager: the launcher, then each calculator opened from the launcher's list with the keyboard
# as a user does, with the pictures that src/app/catalogue.tsv lists for it (a window's further
# pictures, such as the TIMI window's second variant, after the keys the file gives).
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER] [SCALE] [HOW]
#   OUTPUT_FOLDER  where the PNGs go (docs/ by default, with docs/gallery.md, the page that
#                  shows them, written from the same file)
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
# Each program it needs, with the Debian package that has it.
missing=() packages=()
tools=(Xvfb:xvfb xauth:xauth openbox:openbox xprop:x11-utils xdotool:xdotool import:imagemagick)
[ "$how" = qt ] || tools+=(xrdb:x11-xserver-utils)
for tool in "${tools[@]}"; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || { missing+=("${tool%%:*}"); packages+=("${tool##*:}"); }
done
[ ${#missing[@]} -eq 0 ] ||
    { echo "missing: ${missing[*]} (as root: apt-get install ${packages[*]})" >&2; exit 2; }
mkdir -p -- "$out"

. "$here/scripts/desktop.sh"
desktop_own_network "$@"

# The calculators, from the catalogue the program is built from: each row's entry text and its
# pictures (name and caption, then keys, name and caption for each further one), in the file's
# order. The build checks the file; here a row only has to have its columns.
catalogue=$here/src/app/catalogue.tsv
texts=()
pictures=()
while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    case $line in '' | '#'*) continue ;; esac
    IFS=$'\t' read -r -a fields <<<"$line"
    if [ ${#fields[@]} -lt 7 ] || [ $(((${#fields[@]} - 7) % 3)) -ne 0 ]; then
        echo "$catalogue: a row without its columns: $line" >&2
        exit 2
    fi
    texts+=("${fields[2]}")
    pictures+=("$(IFS=$'\t'; echo "${fields[*]:5}")")
done <"$catalogue"

# The rows in the launcher's order: it sorts its entries with Qt's case-insensitive compare,
# which compares the texts' letters folded to lower case, character by character, an entry
# equal to one before it going after it. Here: each text in lower case (bash's, in C.UTF-8: the
# same folding as Qt's for the letters of Italian and the other Western European languages; the
# Turkish dotted I, the final sigma and the long s are folded otherwise), compared byte by byte
# (the order of the characters' code points, as UTF-16 has it below U+E000), equal texts by
# their row.
launcher_order() {
    local LC_ALL=C.UTF-8 i
    for i in "${!texts[@]}"; do
        printf '%s\t%s\n' "${texts[i],,}" "$i"
    done | LC_ALL=C sort -t $'\t' -k1,1 -k2,2n | cut -f2
}
mapfile -t order < <(launcher_order)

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

# A window's title, as xprop prints it: _NET_WM_NAME = "..."
title_of() { timeout 3 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null; }
# The program's visible window of this exact title, by the UTF-8 title that window managers
# show (_NET_WM_NAME). xdotool's --name reads the legacy WM_NAME instead, which the program
# writes in its locale's encoding: in a locale the machine lacks, its accented letters would
# not match.
find_window() {
    local id
    for id in $(timeout 3 xdotool search --onlyvisible --pid "$norvik_pid" 2>/dev/null); do
        if [ "$(title_of "$id")" = "_NET_WM_NAME = \"$1\"" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
window() {
    wait_for 10 find_window "$1" || { echo "no window: $1" >&2; exit 1; }
    find_window "$1"
}
# The program's visible windows other than the launcher.
others() {
    local id
    for id in $(timeout 3 xdotool search --onlyvisible --pid "$norvik_pid" 2>/dev/null); do
        [ "$id" = "$launcher" ] || echo "$id"
    done
}
# The window a calculator opened from the launcher: the one visible window beside it.
opened() {
    local ids
    ids=$(others)
    [ -n "$ids" ] && [ "$(wc -l <<<"$ids")" -eq 1 ] && echo "$ids"
}
none_opened() { [ -z "$(others)" ]; }
# A window is shot once it has painted: a capture the same as one taken before it, 0.3 s apart,
# within 10 s. A blinking text cursor gives the window two pictures in turn, and a capture that
# takes longer than the blink (a large window on a scaling screen) would never meet its like
# from just before: any earlier capture of the window counts.
captures=0
matches_earlier() {
    timeout 10 import -window "$1" "$work/shot.png" || return 1
    local i
    for ((i = 0; i < captures; i++)); do
        cmp -s "$work/shot.png" "$work/capture-$i.png" && return 0
    done
    mv -f "$work/shot.png" "$work/capture-$captures.png"
    captures=$((captures + 1))
    sleep 0.3
    return 1
}
shot() {
    rm -f "$work"/capture-*.png
    captures=0
    wait_for 10 matches_earlier "$1" || { echo "the window did not settle: $2" >&2; exit 1; }
    mv -f "$work/shot.png" "$out/$2.png"
    echo "$out/$2.png"
}

# A keystroke or an activation that the display does not finish within 10 s ends the run.
drive() {
    timeout 10 xdotool "$@" || { echo "xdotool did not finish: $*" >&2; exit 1; }
}

launcher=$(window "Norvik 1.5 beta")
shot "$launcher" launcher

# Down in the list opens the next entry's window, in the launcher's sorted order.
for row in "${order[@]}"; do
    IFS=$'\t' read -r -a shots <<<"${pictures[row]}"
    drive windowactivate --sync "$launcher" key Down
    wait_for 10 opened || { echo "no window opened for: ${texts[row]}" >&2; exit 1; }
    id=$(opened)
    title=$(title_of "$id")
    echo "${texts[row]}: ${title#_NET_WM_NAME = }"
    drive windowactivate --sync "$id"
    shot "$id" "${shots[0]}"
    for ((at = 2; at < ${#shots[@]}; at += 3)); do
        # The key names, one word each.
        read -r -a keys <<<"${shots[at]}"
        drive key "${keys[@]}"
        shot "$id" "${shots[at + 1]}"
    done
    drive windowactivate --sync "$id" key alt+F4
    wait_for 5 none_opened || { echo "not closed: ${texts[row]}" >&2; exit 1; }
done

# The page that shows the pictures in docs/: the launcher's first, with the caption of the
# AppStream metadata's default screenshot, then every row's in the catalogue's order, two a
# line.
if [ "$out" = "$(realpath -m -- "$here/docs")" ]; then
    caption="The launcher with the list of calculators"
    cells=("![$caption](launcher.png)<br>$caption")
    for row in "${!pictures[@]}"; do
        IFS=$'\t' read -r -a shots <<<"${pictures[row]}"
        cells+=("![${shots[1]}](${shots[0]}.png)<br>${shots[1]}")
        for ((at = 2; at < ${#shots[@]}; at += 3)); do
            cells+=("![${shots[at + 2]}](${shots[at + 1]}.png)<br>${shots[at + 2]}")
        done
    done
    {
        echo "# Gallery"
        echo
        echo "Every window as the program draws it, taken from the real program in a private X server"
        echo "by \`scripts/screenshots.sh\`, which writes this page with the pictures, from the list of"
        echo "calculators in \`src/app/catalogue.tsv\`."
        echo
        echo "| | |"
        echo "|---|---|"
        for ((at = 0; at < ${#cells[@]}; at += 2)); do
            echo "| ${cells[at]} | ${cells[at + 1]:-} |"
        done
    } >"$work/gallery.md"
    mv -f -- "$work/gallery.md" "$out/gallery.md"
    echo "$out/gallery.md"
fi
