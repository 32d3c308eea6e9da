#!/usr/bin/env bash
# Sets up and builds Norvik, then runs the benchmark against an empty Qt window and prints its
# table. Usage: scripts/bench.sh [RUNS]   (RUNS defaults to 30)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" bench
exec "$here/bench/run-bench.sh" "$here/build" "${1:-30}"
