#!/usr/bin/env bash
# Sets up and builds Norvik with everything its tests need, then runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" test
cd "$here/build"
ctest --output-on-failure --timeout 600
