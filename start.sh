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
# The build's progress on one line (cmake's percentage and what it builds); when it fails, all
# that it said.
echo "ZELVORA wird gebaut (build/) ..."
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
progress() {
  local line shown=""
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
      shown="[${BASH_REMATCH[1]}%] ${BASH_REMATCH[2]}"
      if [ -t 1 ]; then printf '\r\033[K%s' "${shown:0:79}"; else echo "$shown"; fi
    fi
  done
  if [ -t 1 ] && [ -n "$shown" ]; then printf '\r\033[K'; fi
}
if ! ZELVORA_TESTS=$tests "$here/scripts/build.sh" --target zelvora 2>&1 | tee "$log" | progress; then
  echo "Der Bau ist fehlgeschlagen:" >&2
  cat "$log" >&2
  exit 1
fi
echo "ZELVORA ist gebaut: $here/build/zelvora"

if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  cp -n "$here"/data/* "$folder"/ 2>/dev/null || true
fi
# The help text belongs in every working folder.
if [ ! -e "$folder/TOMPRENA.HLP" ] && [ -e "$here/data/TOMPRENA.HLP" ]; then
  cp "$here/data/TOMPRENA.HLP" "$folder/"
fi
cd "$folder"
rm -f "$log"
trap - EXIT
exec "$here/build/zelvora"
