#!/usr/bin/env bash
# Checks the installed desktop entry and AppStream metainfo of Kelmora Simulator with the
# freedesktop tools. Usage: scripts/validate-desktop-files.sh [prefix] (default: /usr)
set -euo pipefail
prefix=${1:-/usr}
desktop-file-validate "$prefix/share/applications/org.kelmora.Simulator.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kelmora.Simulator.metainfo.xml"
echo "desktop entry and metainfo under $prefix are valid"
