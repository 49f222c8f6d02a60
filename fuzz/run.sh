#!/usr/bin/env bash
# Builds the libFuzzer targets of the number conversions and the scene file reader with clang
# (ASan + UBSan) and runs each for a bounded time. Exits non-zero on a crash, a sanitizer
# report or a disagreement with a reference reading.
# Usage: fuzz/run.sh [build-dir] (default: build-fuzz in the project); FUZZ_SECONDS (default
# 30) sets the time per target.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(mkdir -p "${1:-$root/build-fuzz}" && cd "${1:-$root/build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-30}

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

seed() { printf '%b' "$2" > "$1"; }

status=0
for target in fuzz_text_to_extended fuzz_text_to_int32 fuzz_valfloat fuzz_formats fuzz_scene_file; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  # A few seeds; the first byte of a text seed picks Latin-1.
  max_len=512
  dict="$here/numbers.dict"
  case $target in
    fuzz_scene_file)
      max_len=4096
      dict="$here/scene.dict"
      cp "$root"/scene/scenes/*.kelmora "$corpus"/
      seed "$corpus/seed-edges" '{"kelmora": 1, "poles": [{"x": -0.0, "y": 1e-4000, "z": 4e-4951, "charge": 0.1}],\n"lines": 10000, "arraySize": 1, "scale": 2147483647, "step": 1e4000, "later": {"a": [null, "\\u00e4"]}}'
      seed "$corpus/seed-motion" '{"kelmora": 1, "testCharges": [{"x": 2, "y": 0, "vx": 0, "vy": 1.5, "charge": 1e-9, "mass": 1e-3, "t": 0}, {"mass": 4e-4951, "t": 1e4000}]}' ;;
    fuzz_formats)
      seed "$corpus/seed-half" '\x02\x0a\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x05'
      seed "$corpus/seed-raw" '\x00\x06\x01\x00\x00\x00\x00\x00\x00\x00\x80\xff\x3f' ;;
    fuzz_text_to_int32)
      seed "$corpus/seed-dec" '\x00  -2147483648'
      seed "$corpus/seed-hex" '\x00$7FFFFFFF' ;;
    *)
      seed "$corpus/seed-float" '\x00  -12.5e+3'
      seed "$corpus/seed-comma" '\x00-,5'
      # 9 picks UTF-8 and, for fuzz_valfloat, the Arabic decimal separator.
      seed "$corpus/seed-arabic" '\x09-1\xd9\xab5' ;;
  esac
  echo "== $target (${seconds}s)"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$max_len" -dict="$dict" -artifact_prefix="$artifacts" \
      -print_final_stats=1 "$corpus"; then
    echo "fuzz: $target FAILED; reproducer in $artifacts" >&2
    status=1
  fi
done
exit $status
