#!/usr/bin/env bash
# Runs every test of ZELVORA: installs what is missing, builds, and runs the CTest suite.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
