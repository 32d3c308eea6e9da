#!/usr/bin/env bash
# Started with no display, the program says so in one line and exits non-zero.
set -u
expected='Norvik: nessun display grafico disponibile; avviare Norvik da una sessione grafica.'
# The trailing "." keeps the final line break, which $(...) would drop.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1 >/dev/null; rc=$?; echo .; exit $rc)
rc=$?
if [ "$rc" -ne 0 ] && [ "$err" = "$expected"$'\n.' ]; then
    echo "no display: exit $rc, \"$expected\""
    exit 0
fi
echo "expected the one line \"$expected\" and a non-zero exit, got exit $rc and: ${err%.}" >&2
exit 1
