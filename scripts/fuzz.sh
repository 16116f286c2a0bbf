#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of them.
#   scripts/fuzz.sh            every target for a short bounded time (the test command's run)
#   scripts/fuzz.sh 600        every target for 600 seconds
#   scripts/fuzz.sh 600 NAME   only NAME_fuzz
# Crashes are kept in build-fuzz/crashes/; the corpus grows in build-fuzz/corpus/, seeded from
# fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-}"
only="${2:-}"

# Line tables (-g1) are all a crash report needs for its file and line.
CXX=clang++ cmake -S . -B build-fuzz -DZELVORA_FUZZ=ON -DZELVORA_UNITY=ON -DZELVORA_TESTS=OFF -DZELVORA_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
# Only the fuzz targets and the layers they link are built, not the program.
names=()
for source in fuzz/*_fuzz.cpp; do names+=("$(basename "$source" .cpp)"); done
if [ -n "$only" ]; then names=("${only}_fuzz"); fi
cmake --build build-fuzz -j"$(nproc)" --target "${names[@]}" >/dev/null

targets=()
for name in "${names[@]}"; do targets+=("build-fuzz/fuzz/$name"); done
# The short run shares 50 seconds among the targets. The targets run side by side, one for each
# core: a libFuzzer target is one process of one thread.
if [ -z "$seconds" ]; then seconds=$(( 50 / ${#targets[@]} )); [ "$seconds" -ge 1 ] || seconds=1; fi
parallel=$(nproc)
[ "$parallel" -ge 1 ] || parallel=1

fuzz_one() {
  local target=$1 name corpus seeds=()
  name=$(basename "$target" _fuzz)
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/crashes/${name}-" "$corpus" "${seeds[@]}" \
      >"build-fuzz/$name.log" 2>&1; then
    echo "FAILED: $name (see build-fuzz/$name.log and build-fuzz/crashes/)"
    tail -n 30 "build-fuzz/$name.log"
    return 1
  fi
}

mkdir -p build-fuzz/crashes
pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 0.2; done
  fuzz_one "$target" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
