#!/usr/bin/env bash
# Started with no display, the program says so in one line and exits non-zero.
set -u
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1 >/dev/null)
rc=$?
lines=$(printf '%s\n' "$err" | wc -l)
if [ "$rc" -ne 0 ] && [ "$lines" -eq 1 ] && [[ "$err" == *display* ]]; then
    echo "no display: exit $rc, \"$err\""
    exit 0
fi
echo "expected one line and a non-zero exit, got exit $rc and: $err" >&2
exit 1
