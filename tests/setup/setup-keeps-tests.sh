#!/usr/bin/env bash
# The run, package and bench commands on a tree already configured with its tests keep them on,
# so that the quick loop never runs test binaries left behind from an older build; on a fresh
# tree, or one without tests, they build the program alone. cmake is a stub that records how it
# was called: nothing is built.
# Usage: tests/setup/setup-keeps-tests.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/norvik-keeps-tests.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
failures=0

mkdir "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
[ "$1" = --build ] || echo "$*" >>"$CMAKE_CALLS"
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
printf installed
STUB
chmod 755 "$work/bin/cmake" "$work/bin/dpkg-query"
export PATH=$work/bin:$PATH CMAKE_CALLS=$work/calls

# purpose, BUILD_TESTING in the tree's cache ("" for a fresh tree), the options it must pass
while IFS='|' read -r purpose cached expected; do
    tree=$work/tree-$purpose-${cached:-fresh}
    mkdir -p "$tree"
    [ -z "$cached" ] || echo "BUILD_TESTING:BOOL=$cached" >"$tree/CMakeCache.txt"
    : >"$CMAKE_CALLS"
    "$here/scripts/setup.sh" "$purpose" "$tree" >"$work/out" 2>&1 ||
        { cat "$work/out" >&2; echo "FAILED: setup.sh $purpose ended with an error" >&2; exit 1; }
    options=$(grep -o -- ' -D[A-Z_]*=[A-Za-z]*' "$CMAKE_CALLS" | tr -d '\n' || true)
    if [ "$options" = "$expected" ]; then
        echo "ok   $purpose, tree with BUILD_TESTING ${cached:-unset}:$options"
    else
        echo "FAILED: $purpose, tree with BUILD_TESTING ${cached:-unset}, passed '$options', not '$expected'" >&2
        failures=$((failures + 1))
    fi
done <<'ROWS'
run|ON| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
package|ON| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
bench|ON| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
run|| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DNORVIK_BENCH=OFF
package|OFF| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DNORVIK_BENCH=OFF
bench|OFF| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DNORVIK_BENCH=ON
test|OFF| -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
ROWS
[ "$failures" -eq 0 ]
