#!/usr/bin/env bash
# The README's examples run as written: every indented block after a line
# "<!-- runnable: FILE... -->" runs in a fresh folder that holds the shipped example calculation
# under each FILE named, with the built zelvora first on PATH. Every line must succeed and say
# nothing on standard error.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$build:$PATH" LC_ALL= LANG=de_DE.UTF-8

blocks=0
failed=0
run_block() {
  local files=$1 block=$2 dir
  blocks=$((blocks + 1))
  dir="$work/block$blocks"
  mkdir -p "$dir"
  for f in $files; do
    mkdir -p "$dir/$(dirname "$f")"
    cp "$source/data/TOMPRENA.DAT" "$dir/$f"
  done
  if ! (cd "$dir" && bash -euo pipefail -c "$block" >"$dir.out" 2>"$dir.err") ||
    [ -s "$dir.err" ]; then
    echo "README example failed:" >&2
    echo "$block" >&2
    cat "$dir.err" >&2
    failed=1
  fi
}

files=""
block=""
state=none # none, waiting (after the marker), inside (in the block)
while IFS= read -r line || [ -n "$line" ]; do
  if [[ $line =~ ^\<!--\ runnable:\ (.*)\ --\>$ ]]; then
    files=${BASH_REMATCH[1]}
    state=waiting
    continue
  fi
  case $state in
    waiting)
      if [[ $line == "    "* ]]; then
        block="${line:4}"$'\n'
        state=inside
      fi
      ;;
    inside)
      if [[ $line == "    "* ]]; then
        block+="${line:4}"$'\n'
      else
        run_block "$files" "$block"
        state=none
      fi
      ;;
  esac
done <"$source/README.md"
[ "$state" != inside ] || run_block "$files" "$block"
[ $blocks -gt 0 ] || { echo "no runnable example in the README" >&2; exit 1; }
[ $failed -eq 0 ] || exit 1
echo "README examples: $blocks block(s) ran"
