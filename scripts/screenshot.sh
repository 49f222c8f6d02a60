#!/usr/bin/env bash
# Builds Kelmora Simulator and renders the pictures of the READMEs offscreen into docs/:
#   screenshot.png, screenshot.de.png      the main window with "+2 und −1", its lines in
#                                          proportion to charge and its equipotentials (English, German)
#   menu-bar.png, menu-bar.de.png          the menu "Ansicht" of the menu bar, opened
#   picture-menu.png, picture-menu.de.png  the picture's menu, opened over empty space
#   scenes/NAME.png                        a small picture of each ready scene, as exported
# Usage: scripts/screenshot.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target kelmora kelmora_screenshot -j "$(nproc)"
mkdir -p "$root/docs/scenes"
export QT_QPA_PLATFORM=offscreen
# The pictures are those of a fresh start, whatever this user's settings remember.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

shot="$build/tools/kelmora_screenshot"
rich=(--scene "$root/scene/scenes/plus2-minus1.kelmora" --lines-by-charge)
for lang in en de; do
  suffix=$([ "$lang" = en ] && echo "" || echo ".$lang")
  "$shot" "$root/docs/screenshot$suffix.png" "${rich[@]}" --lang "$lang"
  "$shot" "$root/docs/menu-bar$suffix.png" --field-lines --bar-menu ViewMenu --lang "$lang"
  "$shot" "$root/docs/picture-menu$suffix.png" --field-lines --picture-menu 200,120 --lang "$lang"
done
# Half the picture's size in each direction.
for scene in "$root"/scene/scenes/*.kelmora; do
  "$build/kelmora" --export "$root/docs/scenes/$(basename "$scene" .kelmora).png" --size 318x220 "$scene"
done
echo "Wrote the pictures in $root/docs"
