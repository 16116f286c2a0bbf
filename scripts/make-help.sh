#!/usr/bin/env bash
# Builds the help text data/TOMPRENA.HLP (code page 437, CR LF line ends) from its UTF-8 source
# data/help/TOMPRENA.HLP.utf8. Run it after every change of the source and commit both files.
set -euo pipefail
cd "$(dirname "$0")/.."
source=data/help/TOMPRENA.HLP.utf8
target=data/TOMPRENA.HLP
tmp="$target.tmp"
trap 'rm -f "$tmp"' EXIT

iconv -f UTF-8 -t CP437 "$source" > "$tmp"
# The help viewer shows 74 columns of a line; in code page 437 a character is one byte.
LC_ALL=C awk -v src="$source" 'length($0) > 74 {
    printf "%s:%d: longer than 74 characters\n", src, NR > "/dev/stderr"; bad = 1 }
  END { exit bad }' "$tmp"
LC_ALL=C sed 's/$/\r/' "$tmp" > "$target"
