#!/usr/bin/env bash
# Runs every command of the README on fresh Debian releases and prints a release x command table.
# For each release: a fresh minimal chroot (debootstrap's minbase, then git and ca-certificates
# only), and in it, each in a fresh clone of this checkout's last commit:
#   run      ./scripts/run.sh: installs, builds, and without a display says so in one line and
#            exits non-zero
#   package  ./scripts/package.sh: builds the .deb and prints its path
#   install  apt install ./build/norvik_*.deb, then the installed norvik --version and its
#            one-line no-display message
#   test     ./scripts/test.sh: its set-up first (it fetches packages), then the whole command
#            in a network namespace of its own (its X, D-Bus and print servers meet no other)
# Any failure fails the script. Slow (a release takes half an hour or more on 4 cores).
# Usage: sudo scripts/check-releases.sh [RELEASE...]   (default: bookworm trixie)
# Environment: NORVIK_CHROOTS, the folder for the chroots and logs (default: a new folder under
# /var/tmp); NORVIK_MIRROR (default http://deb.debian.org/debian); NORVIK_KEEP=1 keeps the chroots.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
mirror=${NORVIK_MIRROR:-http://deb.debian.org/debian}
no_display='Norvik: nessun display grafico disponibile; avviare Norvik da una sessione grafica.'

if [ "$(id -u)" -ne 0 ]; then
    echo "check-releases needs root (debootstrap, chroot, mount); run it with sudo" >&2
    exit 1
fi
for program in debootstrap unshare chroot git ip mountpoint; do
    command -v "$program" >/dev/null ||
        { echo "check-releases needs $program (Debian: debootstrap git iproute2 util-linux)" >&2; exit 1; }
done
for release in "${releases[@]}"; do
    [[ $release =~ ^[a-z]+$ ]] || { echo "not a release name: $release" >&2; exit 2; }
done
commit=$(git -C "$here" rev-parse HEAD)
[ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ] ||
    echo "note: the checkout has uncommitted changes; the chroots get commit ${commit:0:12} without them"

top=${NORVIK_CHROOTS:-$(mktemp -d /var/tmp/norvik-releases.XXXXXX)}
mkdir -p "$top/logs"

# The chroot's mounts go before the chroot does; nothing is removed across a mount that stayed.
mounts=(proc dev dev/pts)
remove_chroot() {
    local root=$1 i m
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        m=$root/${mounts[i]}
        if mountpoint -q "$m"; then umount "$m" 2>/dev/null || umount -l "$m" || true; fi
    done
    for m in "${mounts[@]}"; do
        if mountpoint -q "$root/$m"; then
            echo "$root/$m is still mounted: the chroot is left in place" >&2
            return 0
        fi
    done
    [ "${NORVIK_KEEP:-0}" = 1 ] || rm -rf --one-file-system -- "$root"
}
current_root=
trap '[ -z "$current_root" ] || remove_chroot "$current_root"' EXIT

# In the chroot, as root on a minimal system, with a clean environment.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

declare -A result
status=0
# step RELEASE COMMAND FUNCTION: runs the function with its output in the command's log, and
# records "ok, N s" or "FAILED, N s" for the table. The function runs in a shell of its own, so
# that its first failing command ends it (bash runs a function called in a condition, and all
# its subshells, with errexit off).
step() {
    local release=$1 name=$2 log="$top/logs/$1-$2.log" start rc=0
    start=$(date +%s)
    echo "== $release: $name (log: $log)"
    export release root top commit here mirror no_display
    export -f in_root clone make_chroot run_command package_command install_package test_command
    bash -c 'set -euo pipefail; "$1"' step "$3" >"$log" 2>&1 </dev/null || rc=$?
    local took=$(($(date +%s) - start))
    if [ "$rc" -eq 0 ]; then
        result[$release,$name]="ok, $took s"
    else
        result[$release,$name]="FAILED, $took s"
        status=1
        tail -25 "$log" | sed "s/^/   $release $name: /"
    fi
    return "$rc"
}

make_chroot() {
    debootstrap --variant=minbase "$release" "$root" "$mirror"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    in_root apt-get update -q
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        git ca-certificates
}

# A fresh clone of the commit under test, owned by the chroot's root.
clone() {
    git clone -q --no-hardlinks "$here" "$root/root/$1"
    git -C "$root/root/$1" checkout -q "$commit"
}

run_command() {
    clone run
    local rc=0
    in_root bash -c 'cd /root/run && ./scripts/run.sh' >"$top/run.out" 2>&1 || rc=$?
    cat "$top/run.out"
    [ "$rc" -ne 0 ] || { echo "the run command succeeded without a display"; return 1; }
    [ "$(tail -1 "$top/run.out")" = "$no_display" ] ||
        { echo "the run command did not end with the no-display line"; return 1; }
}

package_command() {
    clone package
    in_root bash -c 'cd /root/package && ./scripts/package.sh' | tee "$top/package.out"
    local deb
    deb=$(tail -1 "$top/package.out")
    [[ $deb == /root/package/build/norvik_*.deb ]] && [ -f "$root$deb" ] ||
        { echo "the package command did not print the package's path"; return 1; }
    echo "$deb" >"$top/$release.deb"
}

install_package() {
    local deb
    deb=$(cat "$top/$release.deb")
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
    in_root dpkg-query -W norvik
    in_root norvik --version
    local rc=0
    in_root env -u DISPLAY /usr/bin/norvik >"$top/installed.out" 2>&1 || rc=$?
    cat "$top/installed.out"
    [ "$rc" -ne 0 ] && [ "$(cat "$top/installed.out")" = "$no_display" ] ||
        { echo "the installed program did not give its one no-display line"; return 1; }
}

test_command() {
    clone test
    # The set-up fetches and installs the test tools, then builds; the test command repeats it
    # (with nothing left to install) and runs every test without a network.
    in_root bash -c 'cd /root/test && ./scripts/setup.sh test'
    unshare -n bash -c 'ip link set lo up && "$@"' unshare \
        chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c 'cd /root/test && ./scripts/test.sh'
}

echo "commit ${commit:0:12}; chroots and logs in $top"
for release in "${releases[@]}"; do
    root="$top/$release"
    current_root=$root
    if [ -e "$root" ]; then
        echo "$root exists: remove it, or set NORVIK_CHROOTS to a new folder" >&2
        exit 1
    fi
    if step "$release" chroot make_chroot; then
        step "$release" run run_command || true
        step "$release" package package_command && step "$release" install install_package || true
        step "$release" test test_command || true
    fi
    remove_chroot "$root"
    current_root=
done

printf '\n%-10s' release
commands=(chroot run package install test)
for name in "${commands[@]}"; do printf ' %-14s' "$name"; done
printf '\n'
for release in "${releases[@]}"; do
    printf '%-10s' "$release"
    for name in "${commands[@]}"; do printf ' %-14s' "${result[$release,$name]:-not run}"; done
    printf '\n'
done
echo "commit ${commit:0:12}; logs in $top/logs"
exit "$status"
