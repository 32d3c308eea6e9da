#!/usr/bin/env bash
# The set-up on a release that lacks some of the packages it needs: after updating the package
# lists, one line on standard error that names every package the release does not have (and no
# other), no install attempted, nothing built.
# Usage: tests/setup/setup-without-candidate.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/norvik-no-candidate.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Three packages are missing: qt6-base-dev, which the release has, and clang-19 and lintian,
# which it does not. sudo, apt-get and apt-cache are stand-ins; apt-get logs what it was asked.
mkdir "$work/bin"
for program in bash env dirname cat sort id sed cmake; do
    ln -s "$(command -v "$program")" "$work/bin/$program"
done
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
case $last in qt6-base-dev | clang-19 | lintian) printf not-installed ;; *) printf installed ;; esac
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt-get.log"
STUB
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
for last; do :; done
case $last in
qt6-base-dev) printf '%s:\n  Installed: (none)\n  Candidate: 6.4.2\n' "$last" ;;
clang-19) printf '%s:\n  Installed: (none)\n  Candidate: (none)\n' "$last" ;;
*) echo "N: Unable to locate package $last" >&2 ;;
esac
STUB
chmod 755 "$work/bin/dpkg-query" "$work/bin/sudo" "$work/bin/apt-get" "$work/bin/apt-cache"

rc=0
env -i PATH="$work/bin" HOME="$work" "$here/scripts/setup.sh" test "$work/build" \
    >"$work/out" 2>"$work/err" || rc=$?

[ "$rc" -ne 0 ] || fail "the set-up succeeded without the packages"
grep -q 'update' "$work/apt-get.log" || fail "the package lists were not updated first"
grep -q 'install' "$work/apt-get.log" && fail "an install was attempted: $(cat "$work/apt-get.log")"
grep -q 'Installing' "$work/out" && fail "the set-up said it was installing: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
line=$(cat "$work/err")
[[ $line == *"does not have: "* ]] || fail "the line does not say what the release lacks: $line"
for package in clang-19 lintian; do
    [[ " ${line#*does not have: } " == *" $package "* ]] || fail "the line does not name $package: $line"
done
[[ $line == *qt6-base-dev* ]] && fail "the line names a package the release has: $line"
[ ! -e "$work/build" ] || fail "something was configured"
echo "without candidates: exit $rc, \"$line\""
