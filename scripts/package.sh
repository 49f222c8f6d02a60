#!/usr/bin/env bash
# Builds Kelmora Simulator and its Debian package, after checking the desktop entry and the
# AppStream metainfo as an installation lays them out. The package lands in the build folder
# as kelmora_<version>_<architecture>.deb; scripts/install.sh installs it.
# Usage: scripts/package.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

"$root/scripts/setup.sh" package
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr > /dev/null
"$root/scripts/validate-desktop-files.sh" "$stage/usr"

cd "$build"
rm -f kelmora_*.deb
cpack -G DEB
