#!/usr/bin/env bash
# Runs the dialog guard's probe and checks that every real box failed what it should: each test
# function that opened one, the box that appeared outside any test, and nothing else.
# Usage: check-dialog-guard.sh PROBE
set -uo pipefail
out=$("$1" 2>&1)
rc=$?
status=0
expect() {
    if ! grep -qF -- "$1" <<<"$out"; then
        echo "missing from the probe's output: $1"
        status=1
    fi
}
expect "FAIL!  : HidesNothing::boxFromTheMessageService() a real dialog appeared: Norvik: Una finestra vera"
expect "FAIL!  : HidesNothing::boxFromQt() a real dialog appeared: Norvik: Avviso"
expect "FAIL!  : LegalNote::realBoxFromTheLauncher() a real dialog appeared: Norvik: Norvik 1.5 beta"
expect "PASS   : ExpectsItsBox::expectedBox()"
expect "PASS   : ExpectsItsBox::noBox()"
expect "PASS   : BoxAfterItsTests::passes()"
expect "FAIL! a real dialog appeared outside any test: Norvik: Una finestra vera"
# Two test objects failed, and one box appeared outside any test.
if [ "$rc" -ne 3 ]; then
    echo "the probe exited with $rc, not 3"
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "--- probe output"
    echo "$out"
fi
exit "$status"
