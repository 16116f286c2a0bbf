#!/usr/bin/env bash
# Runs every test of ZELVORA: installs what is missing (the build packages and the test
# packages), checks that no include points to a layer
# above its own and that every file is formatted, builds, runs the CTest suite (unit,
# scenario and end-to-end tests), runs it again built with the address and undefined-behaviour
# sanitizers, and gives every fuzz target a short run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
scripts/install-deps.sh test
scripts/check-layers.sh
scripts/check-format.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/test-sanitizers.sh
scripts/fuzz.sh
