#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's sources (the libraries and
# the windows; not the tests, benchmarks and tools), using the build folder's
# compile_commands.json. Fails on any finding.
# Usage: scripts/tidy.sh [build-dir] (default: build in the project); the build folder is
# configured when it has no compile_commands.json yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac

"$root/scripts/setup.sh" tidy
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$runner" ]; then
  echo "tidy: run-clang-tidy not found (Debian: apt-get install clang-tidy)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$root" -B "$build" -G Ninja
fi

"$runner" -quiet -p "$build" -j "$(nproc)" "$root/(platform|field|plot|scene|ui)/([^/]*/)?[^/]*\.cpp$"
