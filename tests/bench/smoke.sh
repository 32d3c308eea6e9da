#!/usr/bin/env bash
# The benchmark once, as a smoke run: it must end with status 0 and print its whole table, the
# in-process memory row last. No time is judged.
# Usage: smoke.sh BUILD_DIR RUNS
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$("$here/bench/run-bench.sh" "$1" "$2" 2>&1)
rc=$?
echo "$out"
if [ "$rc" -ne 0 ]; then
    echo "the benchmark ended with status $rc" >&2
    exit 1
fi
if ! grep -q '^| start-up to the first complete paint (ms): .*with a session bus |' <<<"$out" ||
    ! grep -q '^| peak resident memory, in-process' <<<"$out"; then
    echo "the benchmark's table is incomplete" >&2
    exit 1
fi
