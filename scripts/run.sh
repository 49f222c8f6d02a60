#!/usr/bin/env bash
# Sets up the machine, builds Kelmora Simulator and starts it with the arguments given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)" --target kelmora
exec "$build/kelmora" "$@"
