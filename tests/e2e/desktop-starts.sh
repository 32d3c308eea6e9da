#!/usr/bin/env bash
# desktop-starts.sh [STARTS [AT_ONCE]] - the private desktop starts every time, however many
# start at once on the machine: STARTS desktops (200), AT_ONCE at a time (40), each with its
# buses and its window manager, in a network namespace of its own where the tests run as root.
# Each start that fails is named with its logs; any failure fails the test.
#
# desktop-starts.sh --one FOLDER is one start, in FOLDER: it prints "ok", or "failed: " and why.

set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ ${1:-} == --one ]]; then
    . "$here/../../scripts/desktop.sh"
    desktop_own_network "$@"
    trap desktop_stop EXIT
    if desktop_start "$2" --a11y --wm 2>"$2/error"; then
        echo ok
    else
        echo "failed: $(cat "$2/error")"
        desktop_logs
    fi
    exit 0
fi

starts=${1:-200} at_once=${2:-40}
work=$(mktemp -d "${TMPDIR:-/tmp}/norvik-desktop-starts.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
for ((i = 1; i <= starts; i++)); do
    mkdir "$work/$i" && echo "$work/$i"
done | xargs -P "$at_once" -n 1 "$0" --one >"$work/results" 2>&1
ok=$(grep -c '^ok$' "$work/results")
echo "desktop-starts.sh: $ok of $starts desktops started, $at_once at a time"
if ((ok != starts)); then
    grep -v '^ok$' "$work/results" | head -n 40 >&2
    exit 1
fi
