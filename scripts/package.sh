#!/usr/bin/env bash
# Sets up and builds Norvik, then builds its Debian package in build/ and prints its path.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" package
cd "$here/build"
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
ls "$here"/build/norvik_*.deb
