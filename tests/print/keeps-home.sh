#!/usr/bin/env bash
# keeps-home.sh BUILD TST_PRINT_REAL - the print tests leave the user's HOME and the machine's
# print settings as they found them.
#
# With a HOME like a developer's that has no ~/.cups, the real-print test that chooses a sheet
# with lpoptions runs inside with-print-server.sh, as a developer runs it by hand; then a HOME
# holding a file of the developer's and a ~/.cups/lpoptions that names their own default printer
# is HOME for the print tests as CTest runs them (BUILD's print label, each test in its own
# folders). After each, the HOME holds the same files and folders, byte for byte, and
# nothing more, and the machine's own client settings (/etc/cups/lpoptions, client.conf) are
# as they were.

set -uo pipefail
me=${0##*/}
build=$1 tst_print_real=$2
here=$(cd "$(dirname "$0")" && pwd)
# This test's own folder: the HOME its launcher gave it lies inside.
work=$(dirname "$HOME")/keeps-home
rm -rf -- "$work" && mkdir -p -- "$work" || exit 1
failed=0
fail() {
    echo "$me: FAIL: $*" >&2
    failed=1
}

# Every file and folder under $1 with its type, mode, size and checksum; the machine's client
# settings too.
snapshot() {
    (cd "$1" && find . -printf '%p %y %m %s\n' | sort && find . -type f -print0 | sort -z |
        xargs -0 -r sha256sum)
    for f in /etc/cups/lpoptions /etc/cups/client.conf; do
        if [[ -e $f ]]; then echo "$f $(sha256sum <"$f")"; else echo "$f absent"; fi
    done
}

# A developer's HOME: $1 is the folder, $2 1 to give it ~/.cups/lpoptions.
developer_home() {
    mkdir -p -- "$1" && printf 'a file of the developer\n' >"$1/marker" || return 1
    if (($2)); then
        mkdir -p -- "$1/.cups" && printf 'Default DevelopersOwnPrinter\n' >"$1/.cups/lpoptions"
    fi
}

# The user's environment, as a developer's shell has it: HOME and no XDG folders of a test.
as_developer() {
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
        -u XDG_RUNTIME_DIR -u CUPS_SERVERROOT -u CUPS_SERVER HOME="$1" "${@:2}"
}

compare() {
    local after
    after=$(snapshot "$2")
    if [[ $after != "$1" ]]; then
        fail "$3 changed the HOME or the machine's print settings:"
        diff <(echo "$1") <(echo "$after") >&2
    fi
}

# By hand, with a HOME that has no ~/.cups: lpoptions must not make one.
home=$work/without-cups
developer_home "$home" 0 || exit 1
before=$(snapshot "$home")
as_developer "$home" QT_QPA_PLATFORM=offscreen "$here/with-print-server.sh" -- "$tst_print_real" \
    sheetAndMargins >"$work/by-hand.log" 2>&1
rc=$?
# Without root or password-less sudo the private server cannot run: skipped, as the print tests.
((rc == 77)) && { tail -n 1 "$work/by-hand.log"; exit 77; }
((rc == 0)) || { fail "sheetAndMargins failed (status $rc)"; tail -n 30 "$work/by-hand.log" >&2; }
compare "$before" "$home" "with-print-server.sh -- tst_print_real sheetAndMargins"

# The print tests as CTest runs them.
home=$work/with-lpoptions
developer_home "$home" 1 || exit 1
before=$(snapshot "$home")
# Its tests lie in folders of this test's own, apart from those of the run that started it.
out=$(as_developer "$home" NORVIK_TEST_FOLDERS="$work/tests" \
    ctest --test-dir "$build" -L print -E '^print_keeps_home$' 2>&1)
rc=$?
echo "$out" | tail -n 5
((rc == 0)) || fail "the print tests failed (ctest status $rc)"
# Each print test ran and passed: a skipped one proves nothing.
if ! grep -qE '^100% tests passed, 0 tests failed out of [1-9]' <<<"$out" ||
    grep -qE 'Not Run|Skipped' <<<"$out"; then
    fail "not every print test ran and passed"
fi
compare "$before" "$home" "ctest -L print"
[[ $(cat "$home/.cups/lpoptions") == 'Default DevelopersOwnPrinter' ]] ||
    fail "the developer's default printer is gone"

((failed)) && exit 1
echo "$me: the HOME and the machine's print settings are as they were"
