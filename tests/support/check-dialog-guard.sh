#!/usr/bin/env bash
# Runs the dialog guard's two probes and checks that every real box failed what it should: each
# test function that opened one, each box that appeared outside any test, and nothing else.
# Usage: check-dialog-guard.sh PROBE PROBE_WITH_QTEST_MAIN
set -uo pipefail
status=0
check() { # PROBE EXPECTED_STATUS LINE...
    local out rc line
    out=$("$1" 2>&1)
    rc=$?
    local failed=0
    for line in "${@:3}"; do
        if ! grep -qF -- "$line" <<<"$out"; then
            echo "missing from the output of $(basename "$1"): $line"
            failed=1
        fi
    done
    if [ "$rc" -ne "$2" ]; then
        echo "$(basename "$1") exited with $rc, not $2"
        failed=1
    fi
    if [ "$failed" -ne 0 ]; then
        echo "--- output of $(basename "$1")"
        echo "$out"
        status=1
    fi
}
# Two test objects fail, and one box appears outside any test.
check "$1" 3 \
    "FAIL!  : HidesNothing::boxFromTheMessageService() a real dialog appeared: Norvik: Una finestra vera" \
    "FAIL!  : HidesNothing::boxFromQt() a real dialog appeared: Norvik: Avviso" \
    "FAIL!  : LegalNote::realBoxFromTheLauncher() a real dialog appeared: Norvik: Norvik 1.5 beta" \
    "PASS   : ExpectsItsBox::expectedBox()" \
    "PASS   : ExpectsItsBox::noBox()" \
    "PASS   : BoxAfterItsTests::passes()" \
    "FAIL! a real dialog appeared outside any test: Norvik: Una finestra vera"
# The box in a test fails it; the one after the tests ends the program with status 1.
check "$2" 1 \
    "FAIL!  : OwnMain::box() a real dialog appeared: Norvik: Con il main di QtTest" \
    "PASS   : OwnMain::noBox()" \
    "FAIL! a real dialog appeared outside any test: Norvik: Dopo le prove"
exit "$status"
