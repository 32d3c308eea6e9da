#!/usr/bin/env bash
# The benchmark once, as a smoke run: it must end with status 0 and print its whole table, each
# start-up row with its ratio's interquartile range, the in-process memory row last, and the
# load average; then its --compare mode, the build set against itself. No time is judged.
# Usage: smoke.sh BUILD_DIR PAIRS
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
status=0
check() { # check WHAT OUTPUT PATTERN...
    local what=$1 out=$2 pattern
    shift 2
    for pattern in "$@"; do
        grep -Eq "$pattern" <<<"$out" || { echo "$what: no line matches: $pattern" >&2; status=1; }
    done
}
spread='[0-9]+\.[0-9]{3} \| [0-9]+\.[0-9]{3}-[0-9]+\.[0-9]{3} \|$'
run() { # run WHAT ARGUMENTS...
    local what=$1 out rc
    shift
    out=$("$here/bench/run-bench.sh" "$@" 2>&1)
    rc=$?
    echo "$out"
    [ "$rc" -eq 0 ] || { echo "$what: the benchmark ended with status $rc" >&2; status=1; }
    REPLY=$out
}
run "the table" "$1" "$2"
check "the table" "$REPLY" '^machine: ' '^load average at the start: ' '^load average at the end: ' \
    "^\| start-up to the first complete paint \(ms\): Norvik's launcher, against the one-line-text window \| .*$spread" \
    "^\| start-up to the first complete paint \(ms\): .*with a session bus \| .*$spread" \
    '^\| peak resident memory, in-process'
run "--compare" --compare "$1" "$1" "$2"
check "--compare" "$REPLY" '^load average at the end: ' \
    "^\| start-up to the first complete paint \(ms\): Norvik \(.*\), against Norvik \(.*\) \| .*$spread" \
    "^\| start-up to the first complete paint \(ms\): Norvik .*, with a session bus \| .*$spread"
exit "$status"
