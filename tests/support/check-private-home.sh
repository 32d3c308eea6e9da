#!/bin/sh
# check-private-home.sh FOLDER - this test runs as every test does (private-home.sh): HOME, the
# XDG folders and the print service's client settings lie in FOLDER, the test's own, each
# exists and is empty (made afresh), and the runtime folder is the user's alone, as Qt and
# D-Bus require.

set -u
folder=$1
failed=0
fail() {
    echo "check-private-home.sh: FAIL: $*" >&2
    failed=1
}
for pair in "HOME=${HOME-}" "XDG_CONFIG_HOME=${XDG_CONFIG_HOME-}" \
    "XDG_DATA_HOME=${XDG_DATA_HOME-}" "XDG_STATE_HOME=${XDG_STATE_HOME-}" \
    "XDG_CACHE_HOME=${XDG_CACHE_HOME-}" "XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR-}" \
    "CUPS_SERVERROOT=${CUPS_SERVERROOT-}"; do
    name=${pair%%=*} value=${pair#*=}
    case $value in
    "$folder"/*) ;;
    *) fail "$name is '$value', not inside $folder" ;;
    esac
    [ -d "$value" ] || fail "$name ($value) is not a folder"
done
# Fresh: nothing but the folders themselves, whatever an earlier run left.
left=$(find "$folder" -mindepth 1 -type f ! -name .norvik-test-folder)
[ -z "$left" ] || fail "files left from before: $left"
[ "$(stat -c %a "${XDG_RUNTIME_DIR:-/}")" = 700 ] || fail "XDG_RUNTIME_DIR is not 0700"
# Something for the next run to find, were the folder not made afresh.
: >"$folder/home/left-by-the-last-run"
[ "$failed" -eq 0 ] && echo "check-private-home.sh: HOME, XDG folders and CUPS_SERVERROOT in $folder"
exit "$failed"
