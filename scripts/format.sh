#!/usr/bin/env bash
# Formats the C++ sources of the project in place as .clang-format says.
# Usage: scripts/format.sh [--check]
#   --check  changes nothing: lists every line that would change and fails when any would.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "format: unknown option '$1' (known: --check)" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh" format
formatter=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "format: clang-format not found (Debian: apt-get install clang-format)" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if $check; then
  "$formatter" --dry-run --Werror "${sources[@]}"
  echo "format: ${#sources[@]} files as .clang-format says"
else
  "$formatter" -i "${sources[@]}"
fi
