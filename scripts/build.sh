#!/usr/bin/env bash
# Configures and builds ZELVORA into build/ (the program is build/zelvora), every warning an
# error. Arguments go to `cmake --build`, for example `--target zelvora` to build the program alone.
# ZELVORA_TESTS=OFF configures without the tests (and so without GoogleTest).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORA_WERROR=ON \
  -DZELVORA_TESTS="${ZELVORA_TESTS:-ON}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
