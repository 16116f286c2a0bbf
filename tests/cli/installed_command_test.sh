#!/bin/sh
# The installed command in a shell: installs the build into a temporary prefix, then runs
# `zelvora table`, `compare`, `report` and `graph` from there on a copy of the example.
# Arguments: the build folder and the source folder.
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
z="$prefix/bin/zelvora"
cd "$prefix"
mkdir kalkulation berichte
cp "$source/data/TOMPRENA.DAT" kalkulation/ROMAN.DAT
export LC_ALL= LANG=de_DE.UTF-8

fail() {
  echo "installed command: $*" >&2
  exit 1
}

"$z" -V | grep -qx 'zelvora 1.0.0' || fail "-V"
"$z" --help | head -1 | grep -q '^Aufruf: zelvora' || fail "--help"
"$z" table --german kalkulation/ >saison.csv || fail "table"
head -c 3 saison.csv | od -An -tx1 | grep -q 'ef bb bf' || fail "no byte order mark"
grep -q '^kalkulation/ROMAN.DAT;Beispiel: Roman, gebunden, 320 Seiten;24;3000;' saison.csv ||
  fail "table row"
"$z" compare kalkulation/ROMAN.DAT kalkulation/ROMAN.DAT | grep -q '^Ladenpreis' || fail "compare"
"$z" report kalkulation/ROMAN.DAT --out berichte || fail "report"
[ "$(wc -c <berichte/TOMPRENA.DRK)" -eq 22447 ] || fail "TOMPRENA.DRK"
head -c 5 berichte/TOMPRENA.PDF | grep -q "^%PDF-" || fail "TOMPRENA.PDF"
"$z" graph kalkulation/ROMAN.DAT --axis V --scale G --out roman.png || fail "graph"
head -c 4 roman.png | od -An -c | grep -q 'P   N   G' || fail "roman.png"
set +e
"$z" table kalkulation/FEHLT.DAT 2>/dev/null
[ $? -eq 1 ] || fail "status of a missing file"
"$z" table --xml kalkulation/ 2>/dev/null
[ $? -eq 2 ] || fail "status of a usage error"
echo "installed command: table, compare, report and graph work from $prefix/bin"
