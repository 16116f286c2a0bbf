#!/usr/bin/env bash
# Builds the whole suite with the address and undefined-behaviour sanitizers into build-asan/ and
# runs it. The build is optimised at -O1: the sanitizers still see every access and report it
# with its line, at a fraction of the -O0 time. At -O1 with the sanitizers, GCC 12 reports
# variables inside libstdc++'s <regex> as maybe uninitialized, which they are not; the optimised
# build without sanitizers keeps that warning. Line tables (-g1) are all a sanitizer report needs
# for its file and line, and compile much faster than full debugging information.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DZELVORA_SANITIZE=ON -DZELVORA_UNITY=ON -DZELVORA_BENCH=OFF -DZELVORA_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1 -Wno-maybe-uninitialized" >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
