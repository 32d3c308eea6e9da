#!/usr/bin/env bash
# The set-up as a user with neither root nor sudo, on a machine where a package is missing: one
# line on standard error that says what to run as root, no "Installing: ...", nothing built.
# Usage: tests/setup/setup-without-root.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/norvik-no-root.XXXXXX)
trap 'rm -rf -- "$work"' EXIT
chmod 755 "$work"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# A PATH with the shell's basic tools, no sudo, and a package query that finds qt6-base-dev
# missing.
mkdir "$work/bin"
for program in bash env dirname cat sort id printf cmake; do
    ln -s "$(command -v "$program")" "$work/bin/$program"
done
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
[ "$last" = qt6-base-dev ] && { printf not-installed; exit 0; }
printf installed
STUB
chmod 755 "$work/bin/dpkg-query"

# Run as root, the set-up runs as nobody, from a copy that nobody may read wherever the
# checkout is.
mkdir -p "$work/tree/scripts"
cp "$here/scripts/setup.sh" "$work/tree/scripts/"
chmod -R a+rX "$work/tree"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
rc=0
"${as_user[@]}" env -i PATH="$work/bin" HOME="$work" "$work/tree/scripts/setup.sh" run \
    "$work/build" >"$work/out" 2>"$work/err" || rc=$?

[ "$rc" -ne 0 ] || fail "the set-up succeeded without root or sudo"
[ ! -s "$work/out" ] || fail "the set-up printed on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
grep -q 'as root, run: apt-get update && apt-get install .*qt6-base-dev' "$work/err" ||
    fail "the line does not say what to run as root: $(cat "$work/err")"
grep -q 'fonts-wine' "$work/err" && fail "the line names a package that is installed"
[ ! -e "$work/build" ] || fail "something was configured"
echo "without root or sudo: exit $rc, \"$(cat "$work/err")\""
