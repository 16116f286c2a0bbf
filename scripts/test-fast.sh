#!/usr/bin/env bash
# The everyday loop: builds what changed into build/ and runs the unit and scenario tests, their
# random tests at a tenth of the full count (ZELVORA_RANDOM_CASES, 10 unless set), and the layer
# and format checks. No end-to-end, package, sanitizer or fuzz run: ./test.sh runs those.
# Arguments go to ctest, for example `scripts/test-fast.sh -R MainForm`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" -L 'unit|soak' "$@"
