#!/usr/bin/env bash
# Sets up and builds Norvik with everything its tests need, then runs every test headless: once
# in the normal build, then again in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any report fails the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" test
cd "$here/build"
ctest --output-on-failure --timeout 600

cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNORVIK_SANITIZE=ON >/dev/null
cmake --build "$here/build-asan" --parallel
cd "$here/build-asan"
# The package, the benchmark, the fuzzers and the set-up are judged in the normal build (the
# fuzzers carry their own sanitizers); everything else runs again here.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure --timeout 900 \
    -E '^(package_unpacked_start|bench_smoke|fuzz_.*|build_without_test_tools|setup_without_root)$'
