#!/usr/bin/env bash
# Installs the Debian package that scripts/package.sh built, with apt-get, which also installs
# the packages it depends on. Runs apt-get through sudo only when not run as root.
# Usage: scripts/install.sh [build-dir] [apt-get options...], e.g. scripts/install.sh build -y
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

shopt -s nullglob
debs=("$build"/kelmora_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "install: expected one kelmora_*.deb in $build, found ${#debs[@]}; build it with scripts/package.sh" >&2
  exit 2
fi
deb=$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || { echo "install: run this as root, or install sudo" >&2; exit 2; }
  as_root=(sudo)
fi
# sudo drops the environment; a non-interactive caller's choice of front end is passed on.
"${as_root[@]}" env ${DEBIAN_FRONTEND:+DEBIAN_FRONTEND=$DEBIAN_FRONTEND} apt-get install --reinstall "$@" "$deb"
