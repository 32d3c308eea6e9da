#!/usr/bin/env bash
# Sets up and builds Norvik, then runs the benchmark and prints its table (bench/README.md).
# Usage: scripts/bench.sh [--compare OTHER_BUILD_DIR] [PAIRS]   (PAIRS: 41 by default)
#   --compare  sets this build against the Norvik of another build tree in the same run
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
compare=()
if [ "${1:-}" = --compare ]; then
    [ $# -ge 2 ] || { echo "usage: $0 [--compare OTHER_BUILD_DIR] [PAIRS]" >&2; exit 2; }
    compare=(--compare "$2")
    shift 2
fi
"$here/scripts/setup.sh" bench
exec "$here/bench/run-bench.sh" "${compare[@]}" "$here/build" "${1:-41}"
