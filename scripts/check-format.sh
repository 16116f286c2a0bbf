#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or fuzz/ differs from what clang-format makes of it
# (the project's .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
echo "format: every file as clang-format writes it"
