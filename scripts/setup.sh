#!/usr/bin/env bash
# Installs the Debian packages Norvik needs that are missing, then configures and builds it.
# Usage: scripts/setup.sh [run|package|bench|test] [BUILD_DIR]   (BUILD_DIR: build/ by default)
#        scripts/setup.sh --packages [run|package|bench|test]   (lists the packages, one a line)
# "run" builds the program and its printing module only, "package" adds what building the
# Debian package needs, "bench" the benchmark and what it needs, "test" all of that and the
# tests with their tools.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list_only=0
if [ "${1:-}" = --packages ]; then
    list_only=1
    shift
fi
purpose=${1:-run}
build=${2:-$here/build}
case $purpose in
run | package | bench | test) ;;
*)
    echo "usage: $0 [run|package|bench|test] [BUILD_DIR]" >&2
    exit 2
    ;;
esac

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
    libgl-dev libcups2-dev libfontconfig-dev
    fonts-wine fonts-comic-neue
)
if [ "$purpose" = bench ] || [ "$purpose" = test ]; then
    packages+=(xvfb xauth libx11-dev libxdamage-dev)
fi
if [ "$purpose" = package ] || [ "$purpose" = test ]; then
    packages+=(dpkg-dev file)
fi
if [ "$purpose" = test ]; then
    packages+=(
        desktop-file-utils appstream lintian
        x11-utils xdotool wmctrl openbox icewm dbus-x11 at-spi2-core python3-pyatspi
        gir1.2-gtk-3.0
        cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils procps
        clang-19 libclang-rt-19-dev
    )
fi

if ((list_only)); then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "Norvik needs Debian packages that are missing; as root, run: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # A package this release does not have would stop apt-get with one error per package and
    # none of the rest installed: name them all in one line before installing anything.
    lacking=()
    for p in "${missing[@]}"; do
        candidate=$(LC_ALL=C apt-cache policy -- "$p" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
        [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || lacking+=("$p")
    done
    if [ ${#lacking[@]} -gt 0 ]; then
        release=$( (. /etc/os-release && echo "${PRETTY_NAME:-}") 2>/dev/null || true)
        echo "Norvik needs Debian packages that this release${release:+ ($release)} does not have: ${lacking[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Running and packaging build the program alone: no tests, no benchmark, none of their tools.
# A tree already configured with its tests keeps them, and builds them again with the program:
# turned off, they would stay behind as old binaries that the quick loop's ctest still runs.
case $purpose in
run | package) options=(-DBUILD_TESTING=OFF -DNORVIK_BENCH=OFF) ;;
bench) options=(-DBUILD_TESTING=OFF -DNORVIK_BENCH=ON) ;;
test) options=(-DBUILD_TESTING=ON) ;;
esac
if [ "$purpose" != test ] &&
    grep -qiE '^BUILD_TESTING:[A-Z]+=(ON|1|TRUE|YES|Y)$' "$build/CMakeCache.txt" 2>/dev/null; then
    options=(-DBUILD_TESTING=ON)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
# Ninja builds on every core; CMAKE_BUILD_PARALLEL_LEVEL, when set, holds it to that many jobs
# (a bare --parallel would not read it).
cmake --build "$build"
