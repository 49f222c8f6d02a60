#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kelmora Simulator need.
# Skips what is already there; runs apt-get update only when something is missing.
# Usage: scripts/setup.sh [group...]; each group adds the tools of one further task:
#   package  building the Debian package and checking its desktop entry and metainfo
#   x11      the check of the installed program on a real X server, with a window manager
#   icons    rendering the icon's PNG sizes from its SVG
#   tidy     clang-tidy over the program's sources (scripts/tidy.sh)
#   format   clang-format over every source (scripts/format.sh)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  qt6-base-dev qt6-svg-dev libgl-dev
  qt6-charts-dev libqt6opengl6-dev # the voltmeter's profile (Qt Charts needs Qt OpenGL's CMake files)
  qt6-datavisualization-dev qt6-declarative-dev # the 3D relief (its CMake files need Qt Qml's)
  qt6-translations-l10n # the German texts of Qt's own dialogs
  qt6-tools-dev qt6-l10n-tools # lupdate and lrelease for the program's own translations
  librsvg2-bin poppler-utils libxml2-utils # the export tests read SVG and PDF with other tools
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  nlohmann-json3-dev locales
  fonts-liberation fontconfig
)

for group in "$@"; do
  case "$group" in
    package) packages+=(dpkg-dev file desktop-file-utils appstream shared-mime-info libglib2.0-bin) ;;
    x11) packages+=(xvfb xdotool icewm python3 python3-xlib x11-utils libgl1-mesa-dri) ;;
    icons) packages+=(imagemagick) ;;
    tidy) packages+=(clang-tidy) ;;
    format) packages+=(clang-format) ;;
    *) echo "setup: unknown group '$group' (known: package, x11, icons, tidy, format)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
