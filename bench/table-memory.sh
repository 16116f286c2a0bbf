#!/usr/bin/env bash
# Peak memory of `zelvora table` over folders of 1 000, 10 000 and 100 000 calculation files, for
# each output form: the maximum resident set size that /usr/bin/time -v reports, in MB.
#   bench/table-memory.sh [PROGRAM] [COUNTS...]     (PROGRAM defaults to build/zelvora)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/zelvora}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 100000)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A season of n titles: the shipped example with title and retail price varied.
make_season() {
  python3 - "$here/data/TOMPRENA.DAT" "$1" "$2" <<'PY'
import os, sys
example, n, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = open(example, "rb").read().split(b"\r\n")
os.makedirs(folder, exist_ok=True)
for i in range(n):
    title = ("Titel %d" % i).encode().ljust(65)
    price = (" %g " % (9.9 + (i % 300) * 0.1)).encode()
    text = b"\r\n".join([title, price] + lines[2:])
    with open(os.path.join(folder, "T%07d.DAT" % i), "wb") as f:
        f.write(text)
PY
}

printf '%-8s %10s %10s %10s %10s\n' files text csv tsv json
for n in "${counts[@]}"; do
  make_season "$n" "$work/$n"
  row=$(printf '%-8s' "$n")
  for form in "" --csv --tsv --json; do
    kb=$(/usr/bin/time -f '%M' "$program" table $form "$work/$n" 2>&1 >/dev/null | tail -1)
    row+=$(printf ' %10.1f' "$(echo "$kb / 1024" | bc -l)")
  done
  echo "$row"
  rm -rf "${work:?}/$n"
done
