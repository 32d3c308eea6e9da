#!/usr/bin/env bash
# Installs the Debian packages Norvik needs that are missing, then configures and builds it in
# build/. Usage: scripts/setup.sh [run|package|bench|test]  ("package" adds what building the
# Debian package needs, "bench" what the benchmark needs, "test" all of that and what the test
# suite needs).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
purpose=${1:-run}

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libcups2-dev libx11-dev
    fonts-wine fonts-comic-neue
)
if [ "$purpose" = bench ] || [ "$purpose" = test ]; then
    packages+=(xvfb xauth)
fi
if [ "$purpose" = package ] || [ "$purpose" = test ]; then
    packages+=(dpkg-dev file)
fi
if [ "$purpose" = test ]; then
    packages+=(
        desktop-file-utils appstream
        xvfb xauth x11-utils xdotool openbox dbus-x11 at-spi2-core python3-pyatspi
        cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils procps
        clang-14 libclang-rt-14-dev
    )
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "These Debian packages are missing and neither root nor sudo is at hand: ${missing[*]}" >&2
        exit 1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --parallel
