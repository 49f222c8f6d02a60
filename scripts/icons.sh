#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG into packaging/icons/ (they are kept in the
# repository, so that a build needs no SVG renderer). With --check it renders into a scratch
# folder instead and fails when a kept PNG differs from its fresh rendering.
# Usage: scripts/icons.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/packaging/icons
svg=$icons/org.kelmora.Simulator.svg
sizes=(16 22 24 32 48 64 128 256)

"$root/scripts/setup.sh" icons

if [ "${1:-}" != "--check" ]; then
  for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/$size.png"
  done
  echo "Rendered ${sizes[*]} into $icons"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stale=0
for size in "${sizes[@]}"; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$scratch/$size.png"
  # compare prints the number of differing pixels on stderr; a missing file counts as stale.
  differing=$(compare -metric AE "$icons/$size.png" "$scratch/$size.png" null: 2>&1 || true)
  if [ "$differing" != "0" ]; then
    echo "icons: $size.png differs from the SVG ($differing); run scripts/icons.sh" >&2
    stale=1
  fi
done
[ "$stale" -eq 0 ] && echo "icons: the PNGs match the SVG"
exit "$stale"
