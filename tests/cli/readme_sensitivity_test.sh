#!/bin/sh
# The README's worked examples of sensitivity and solve: every "$ zelvora ..." line of their
# section run as written in a folder with data/TOMPRENA.DAT (the shipped example), its standard
# output compared with the lines printed below it in the README.
# Arguments: the build folder and the source folder.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir data
cp "$source/data/TOMPRENA.DAT" data/
PATH="$build:$PATH"
export PATH LC_ALL= LANG=de_DE.UTF-8

# One file per example: its command line, then its expected output.
awk -v dir="$work" '
  /^### What matters most/ { inside = 1; next }
  inside && /^##/ { exit }
  inside && /^    \$ zelvora / { n++; file = dir "/example" n; print substr($0, 7) > file; next }
  inside && /^    / && file != "" { print substr($0, 5) > file; next }
  inside { file = "" }
' "$source/README.md"
count=0
for example in example*; do
  count=$((count + 1))
  command=$(head -1 "$example")
  tail -n +2 "$example" >expected.txt
  sh -c "$command" >actual.txt 2>err.txt || {
    echo "README sensitivity example failed: $command: $(cat err.txt)" >&2
    exit 1
  }
  if ! cmp -s expected.txt actual.txt; then
    echo "README sensitivity example differs: $command" >&2
    diff expected.txt actual.txt >&2 || true
    exit 1
  fi
done
[ "$count" -eq 3 ] || {
  echo "README sensitivity examples: expected three, found $count" >&2
  exit 1
}
echo "README sensitivity examples: all three as printed"
