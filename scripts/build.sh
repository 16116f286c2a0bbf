#!/usr/bin/env bash
# Configures and builds ZELVORA into build/ (the program is build/zelvora), every warning an
# error. Arguments go to `cmake --build`, for example `--target zelvora` to build the program alone.
# ZELVORA_TESTS=OFF configures without the tests (and so without GoogleTest). The benchmark
# program is not built here: scripts/bench.sh builds it in build-bench/. ZELVORA_UNITY=ON compiles in
# unity batches (./test.sh: a faster cold build); the everyday build leaves it off, so that a
# one-line edit recompiles one file.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORA_WERROR=ON -DZELVORA_BENCH=OFF \
  -DZELVORA_TESTS="${ZELVORA_TESTS:-ON}" -DZELVORA_UNITY="${ZELVORA_UNITY:-OFF}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
