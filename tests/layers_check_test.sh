#!/usr/bin/env bash
# scripts/check-layers.sh on copies of the tree, each with one fault put in: every fault must make
# it fail with its message, and the tree as it is must pass.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh copy of what the check reads: the script, the root CMakeLists.txt, src/ and tests/.
copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp "$source_dir/scripts/check-layers.sh" "$work/tree/scripts/"
  cp "$source_dir/CMakeLists.txt" "$work/tree/"
  cp -r "$source_dir/src" "$source_dir/tests" "$work/tree/"
}

failures=0
# expect_failure what message: the check on the changed copy fails and says message.
expect_failure() {
  local output
  if output=$("$work/tree/scripts/check-layers.sh" 2>&1); then
    echo "FAIL: $1: the check passed" >&2
    failures=$((failures + 1))
  elif [[ $output != *"$2"* ]]; then
    echo "FAIL: $1: the check did not say \"$2\" but:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

copy
if ! "$work/tree/scripts/check-layers.sh" >/dev/null; then
  echo "FAIL: the unchanged tree does not pass" >&2
  failures=$((failures + 1))
fi

copy
echo '#include "terminal/internal/curses_screen.h"' >>"$work/tree/src/shell/startup.cpp"
expect_failure "a layer above including terminal's internals" \
  "shell/startup.cpp includes terminal/internal/curses_screen.h: the internals of another folder"

copy
echo '#include "terminal/internal/key_table.h"' >>"$work/tree/tests/console/key_string_test.cpp"
expect_failure "another folder's tests including terminal's internals" \
  "tests/console/key_string_test.cpp includes terminal/internal/key_table.h"

copy
echo '#include "files/internal/file_descriptor.h"' >>"$work/tree/src/files/screens/save_load.cpp"
expect_failure "a screens folder including its parent folder's internals" \
  "files/screens/save_load.cpp includes files/internal/file_descriptor.h: the internals of another folder"

copy
echo '#include "form/app.h"' >>"$work/tree/src/console/text_screen.cpp"
expect_failure "an include pointing up" "console/text_screen.cpp includes form/app.h: layer form lies above console"

copy
mkdir "$work/tree/src/newfolder"
echo 'int x;' >"$work/tree/src/newfolder/x.cpp"
expect_failure "a folder without a place" "folder newfolder has no place in the layer order"

copy
sed -i 's/^foreach(layer base console/foreach(layer console base/' "$work/tree/CMakeLists.txt"
expect_failure "the order read from CMakeLists.txt" "console/CMakeLists.txt links zelvora_base of layer base above it"

exit $((failures > 0))
