#!/usr/bin/env bash
# Sets up and builds Norvik with everything its tests need, then runs every test headless: once
# in the normal build, then again in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any report fails the run. Both passes run; the last line is the verdict
# on both.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# One pass's result from CTest's report: "N tests, N passed, N failed, N did not run". CTest
# counts a test that exits 77 as skipped, and a run with skips as passed. Here everything the
# tests need has been installed, so a test that did not run means something is broken: the pass
# fails and names it. (Run by hand, a test may still skip.)
judge() {
    python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
try:
    cases = list(ET.parse(sys.argv[1]).getroot().iter("testcase"))
except (OSError, ET.ParseError) as error:
    print(f"no test report ({error.__class__.__name__})")
    sys.exit(1)
failed = [c.get("name") for c in cases if c.get("status") == "fail"]
unrun = [(c.get("name"), c.get("status")) for c in cases if c.get("status") not in ("run", "fail")]
for name in failed:
    print(f"failed: {name}", file=sys.stderr)
for name, status in unrun:
    print(f"did not run: {name} ({status})", file=sys.stderr)
passed = len(cases) - len(failed) - len(unrun)
print(f"{len(cases)} tests, {passed} passed, {len(failed)} failed, {len(unrun)} did not run")
sys.exit(1 if failed or unrun or not cases else 0)
PY
}

normal_status=0
"$here/scripts/setup.sh" test || normal_status=$?
if [ "$normal_status" -eq 0 ]; then
    rm -f "$here/build/ctest-report.xml"
    (cd "$here/build" &&
        ctest --output-on-failure --timeout 600 --output-junit "$here/build/ctest-report.xml") ||
        normal_status=$?
    normal=$(judge "$here/build/ctest-report.xml") || normal_status=1
else
    normal="not built"
fi

asan_status=0
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNORVIK_SANITIZE=ON >/dev/null && cmake --build "$here/build-asan" ||
    asan_status=$?
if [ "$asan_status" -eq 0 ]; then
    rm -f "$here/build-asan/ctest-report.xml"
    # The package, the benchmark, the fuzzers, the set-up and the print tests' care of HOME are
    # judged in the normal build (the fuzzers carry their own sanitizers); everything else runs
    # again here.
    (cd "$here/build-asan" &&
        ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure --timeout 900 \
            -E '^(package_.*|bench_smoke|fuzz_.*|build_without_test_tools|setup_without_root|setup_keeps_tests|print_keeps_home)$' \
            --output-junit "$here/build-asan/ctest-report.xml") || asan_status=$?
    asan=$(judge "$here/build-asan/ctest-report.xml") || asan_status=1
else
    asan="not built"
fi

if [ "$normal_status" -eq 0 ] && [ "$asan_status" -eq 0 ]; then
    verdict=PASSED
else
    verdict=FAILED
fi
echo "$verdict: build/ $normal; build-asan/ (sanitizers) $asan"
[ "$verdict" = PASSED ]
