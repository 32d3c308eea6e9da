#!/usr/bin/env bash
# Builds Norvik the way scripts/run.sh does, in a temporary tree, with every program of the
# test-only Debian packages hidden: from PATH, and from CMake's own search of the system's
# folders. The build must succeed, hold the program and no test, and package the way
# scripts/package.sh does. Configuring the tests in the same conditions must fail with one line
# that names the missing packages.
# Usage: tests/setup/build-without-test-tools.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/norvik-plain-build.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The packages only the tests (and the benchmark they run) need, and the programs they hold.
comm -23 <("$here/scripts/setup.sh" --packages test) <("$here/scripts/setup.sh" --packages package) \
    >"$work/test-only"
[ -s "$work/test-only" ] || fail "no test-only packages listed"
hidden=$(xargs dpkg -L <"$work/test-only" 2>/dev/null | grep -E '/(s?bin|libexec)/[^/]+$' |
    xargs -r -n 1 basename | sort -u)
for program in desktop-file-validate appstreamcli Xvfb xdotool lpadmin clang++-19; do
    grep -qxF -- "$program" <<<"$hidden" || fail "$program is not among the hidden programs"
done

# A PATH of its own: every program of the machine's PATH but the hidden ones.
mkdir "$work/bin"
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
    for program in "$folder"/*; do
        name=${program##*/}
        [ -x "$program" ] && [ ! -d "$program" ] && [ ! -e "$work/bin/$name" ] || continue
        grep -qxF -- "$name" <<<"$hidden" || ln -s "$program" "$work/bin/$name"
    done
done
# CMake looks in the system's folders as well as in PATH: it is told to look in PATH alone.
cat >"$work/path-only.cmake" <<CMAKE
set(CMAKE_SYSTEM_IGNORE_PATH /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin
    /usr/libexec)
CMAKE

export PATH=$work/bin CMAKE_TOOLCHAIN_FILE=$work/path-only.cmake
command -v desktop-file-validate >/dev/null && fail "desktop-file-validate is still on PATH"

"$here/scripts/setup.sh" run "$work/build" >"$work/build.log" 2>&1 ||
    { tail -30 "$work/build.log" >&2; fail "the run build did not succeed"; }
[ -x "$work/build/src/norvik" ] || fail "no program in the build"
version=$("$work/build/src/norvik" --version) || fail "norvik --version failed"
[ "$version" = "Norvik 1.5 beta" ] || fail "norvik --version printed '$version'"
built_tests=$(find "$work/build" -name 'tst_*' -type f -perm -u+x)
[ -z "$built_tests" ] || fail "the run build built tests: $built_tests"
[ ! -e "$work/build/bench/empty_window" ] || fail "the run build built the benchmark"

(cd "$work/build" && cpack -G DEB >cpack.log 2>&1) ||
    { tail -30 "$work/build/cpack.log" >&2; fail "packaging the run build did not succeed"; }
ls "$work"/build/norvik_*.deb >/dev/null 2>&1 || fail "no Debian package"
if cmake -S "$here" -B "$work/with-tests" -G Ninja -DBUILD_TESTING=ON >/dev/null 2>"$work/err"; then
    fail "the tests were configured without their tools"
fi
grep -E '^ *The tests need programs that are missing: ' "$work/err" >"$work/line" ||
    { cat "$work/err" >&2; fail "no line names the missing tools"; }
[ "$(wc -l <"$work/line")" -eq 1 ] || fail "more than one line names the missing tools"
for package in desktop-file-utils appstream xvfb clang-19; do
    grep -qF "($package)" "$work/line" || fail "the line does not name $package: $(cat "$work/line")"
done

echo "built and packaged with $(wc -l <<<"$hidden") test-only programs hidden:" \
    "$(tr '\n' ' ' <"$work/test-only")"
