#!/usr/bin/env bash
# Started with no display, or on a platform that has no screen to show a window on (a
# framebuffer that cannot be opened), the program says so in one line and exits with status 1,
# without Qt's abort and its core dump.
set -u
expected='Norvik: nessun display grafico disponibile; avviare Norvik da una sessione grafica.'
status=0
check() {
    local what=$1
    shift
    # The trailing "." keeps the final line break, which $(...) would drop.
    err=$("$@" 2>&1 >/dev/null; rc=$?; echo .; exit $rc)
    rc=$?
    if [ "$rc" -eq 1 ] && [ "$err" = "$expected"$'\n.' ]; then
        echo "$what: exit $rc, \"$expected\""
    else
        echo "$what: expected the one line \"$expected\" and exit 1, got exit $rc and: ${err%.}" >&2
        status=1
    fi
}
check "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1"
check "no screen" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0 "$1"
exit $status
