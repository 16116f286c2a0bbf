#!/usr/bin/env bash
# Starts ZELVORA: installs the packages needed to build and run it when they are missing (through
# sudo only then, and only when not root), builds the program alone, prepares the working folder
# (./kalkulation unless another is given; on first start filled from data/) and runs the program
# in it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="${1:-kalkulation}"

"$here/scripts/install-deps.sh"
# The tests are configured only where their packages are there (after ./test.sh), so that the
# build folder keeps them.
tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed"; then
  tests=ON
fi
ZELVORA_TESTS=$tests "$here/scripts/build.sh" --target zelvora >/dev/null

if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  cp -n "$here"/data/* "$folder"/ 2>/dev/null || true
fi
# The help text belongs in every working folder.
if [ ! -e "$folder/TOMPRENA.HLP" ] && [ -e "$here/data/TOMPRENA.HLP" ]; then
  cp "$here/data/TOMPRENA.HLP" "$folder/"
fi
cd "$folder"
exec "$here/build/zelvora"
