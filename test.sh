#!/usr/bin/env bash
# Runs every test of ZELVORA, the full run that CI calls: installs what is missing (the build
# packages and the test packages), builds, runs the whole CTest suite (the unit and scenario
# tests, their random tests at full count, the end-to-end and package tests, the layer and
# format checks), runs it again built with the address and undefined-behaviour sanitizers, and
# gives every fuzz target a short run. The everyday loop is scripts/test-fast.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
scripts/install-deps.sh test
export ZELVORA_RANDOM_CASES=100
# A cold build from a clean clone: unity batches compile it faster.
export ZELVORA_UNITY=ON
# The import's fault test fails every one of its 3 500 calls in turn; on fewer than 8 cores every
# fourth, so that the whole run stays within a quarter of an hour on 2.
if [ "$(nproc)" -lt 8 ]; then export ZELVORA_FAULT_SAMPLE=4; fi
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/test-sanitizers.sh
scripts/fuzz.sh
