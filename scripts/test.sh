#!/usr/bin/env bash
# Sets up and builds Norvik with everything its tests need, then runs every test headless: once
# in the normal build, then again in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any report fails the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# CTest counts a test that exits 77 as skipped, and a run with skips as passed. Here everything the
# tests need has been installed, so a test that did not run means something is broken: the run
# fails and names it. (Run by hand, a test may still skip.)
fail_on_skips() {
    python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
unrun = [(case.get("name"), case.get("status"))
         for case in ET.parse(sys.argv[1]).getroot().iter("testcase")
         if case.get("status") != "run"]
for name, status in unrun:
    print(f"did not run: {name} ({status})", file=sys.stderr)
sys.exit(1 if unrun else 0)
EOF
}

"$here/scripts/setup.sh" test
cd "$here/build"
ctest --output-on-failure --timeout 600 --output-junit "$here/build/ctest-report.xml"
fail_on_skips "$here/build/ctest-report.xml"

cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNORVIK_SANITIZE=ON >/dev/null
cmake --build "$here/build-asan" --parallel
cd "$here/build-asan"
# The package, the benchmark, the fuzzers and the set-up are judged in the normal build (the
# fuzzers carry their own sanitizers); everything else runs again here.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure --timeout 900 \
    -E '^(package_.*|bench_smoke|fuzz_.*|build_without_test_tools|setup_without_root)$' \
    --output-junit "$here/build-asan/ctest-report.xml"
fail_on_skips "$here/build-asan/ctest-report.xml"
