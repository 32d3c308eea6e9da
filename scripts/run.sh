#!/usr/bin/env bash
# Sets up and builds Norvik if needed, then starts it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" run
exec "$here/build/src/norvik"
