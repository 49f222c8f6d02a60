#!/usr/bin/env bash
# Builds Kelmora Simulator and renders the main window with the example scene (poles and
# field lines) offscreen into docs/screenshot.png, and with its equipotential lines as well
# into docs/screenshot-equipotentials.png.
# Usage: scripts/screenshot.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target kelmora_screenshot -j "$(nproc)"
mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen "$build/tools/kelmora_screenshot" "$root/docs/screenshot.png"
QT_QPA_PLATFORM=offscreen "$build/tools/kelmora_screenshot" "$root/docs/screenshot-equipotentials.png" equipotentials
echo "Wrote $root/docs/screenshot.png and $root/docs/screenshot-equipotentials.png"
