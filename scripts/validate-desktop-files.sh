#!/usr/bin/env bash
# Checks the installed desktop entry, AppStream metainfo and scene file type of Kelmora
# Simulator with the freedesktop tools. Usage: scripts/validate-desktop-files.sh [prefix]
# (default: /usr)
set -euo pipefail
prefix=${1:-/usr}
desktop-file-validate "$prefix/share/applications/org.kelmora.Simulator.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kelmora.Simulator.metainfo.xml"

# The type definition is compiled into a database of its own, so that the system's stays as
# it is; the compiler refuses a malformed file, and its glob list must name the scene files.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mime=$data/mime
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/org.kelmora.Simulator.xml" "$mime/packages/"
XDG_DATA_DIRS=$data update-mime-database "$mime"
grep -qx '[0-9]*:application/x-kelmora-scene:\*\.kelmora' "$mime/globs2" ||
  { echo "validate: *.kelmora is not of type application/x-kelmora-scene" >&2; exit 1; }
echo "desktop entry, metainfo and scene file type under $prefix are valid"
