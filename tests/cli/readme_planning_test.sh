#!/bin/sh
# The README's examples of grid, table --set and import, run as written: the last block of
# commands in its planning section, in a folder with kalkulation/ROMAN.DAT and SACHBUCH.DAT
# (copies of the shipped example) and the built zelvora first on the PATH.
# Arguments: the build folder and the source folder.
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir kalkulation
cp "$source/data/TOMPRENA.DAT" kalkulation/ROMAN.DAT
cp "$source/data/TOMPRENA.DAT" kalkulation/SACHBUCH.DAT
PATH="$build:$PATH"
export PATH LC_ALL= LANG=de_DE.UTF-8

fail() {
  echo "README planning examples: $*" >&2
  exit 1
}

awk '
  /^### Planning/ { inside = 1; next }
  inside && /^##/ { exit }
  inside && /^    zelvora / { if (!block) { n = 0 } block = 1; lines[++n] = substr($0, 5); next }
  inside { block = 0 }
  END { for (i = 1; i <= n; ++i) print lines[i] }
' "$source/README.md" >examples.sh
[ "$(wc -l <examples.sh)" -eq 4 ] || fail "expected four examples, found: $(cat examples.sh)"
while IFS= read -r example; do
  sh -c "$example" >out.txt 2>err.txt || fail "failed: $example: $(cat err.txt)"
  [ -s err.txt ] && fail "wrote to standard error: $example: $(cat err.txt)"
  case $example in
    *--png*) head -c 4 roman-karte.png | od -An -c | grep -q 'P   N   G' || fail "no PNG" ;;
    *"--rows Verkaufsauflage=1000"*)
      head -2 out.txt | tail -1 | grep -q '^Verkaufsauflage \\ Ladenpreis  *14  ' ||
        fail "grid header: $(head -2 out.txt)" ;;
    *--sum*) tail -1 out.txt | grep -q '^Summe  ' || fail "no sum row: $(cat out.txt)" ;;
    *import*)
      cmp kalkulation/ROMAN.DAT kopie/ROMAN.DAT || fail "ROMAN.DAT changed on the way back"
      cmp kalkulation/SACHBUCH.DAT kopie/SACHBUCH.DAT || fail "SACHBUCH.DAT changed" ;;
  esac
done <examples.sh
echo "README planning examples: all four ran"
