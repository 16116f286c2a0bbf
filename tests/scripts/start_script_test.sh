#!/usr/bin/env bash
# ./start.sh with stand-ins for the package installer, the build and the program: it says that it
# builds, shows the build's progress, shows a failed build's output in full and ends with 1, and
# after a build starts the program in the working folder it filled from data/.
# Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "start.sh: $*" >&2
  exit 1
}

mkdir -p "$work/tree/scripts" "$work/tree/data"
cp "$source/start.sh" "$work/tree/"
cp "$source/data/TOMPRENA.HLP" "$source/data/TOMPRENA.DAT" "$work/tree/data/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/install-deps.sh"
chmod +x "$work/tree/scripts/install-deps.sh"

# A build that fails after some progress.
cat >"$work/tree/scripts/build.sh" <<'BUILD'
#!/bin/sh
echo "[ 10%] Building CXX object src/base/collation.cpp.o"
echo "src/base/collation.cpp:1:1: error: something is wrong" >&2
echo "[ 20%] Building CXX object src/base/cp437.cpp.o"
exit 2
BUILD
chmod +x "$work/tree/scripts/build.sh"
set +e
out=$(cd "$work" && ./tree/start.sh 2>"$work/err")
status=$?
set -e
[ $status -eq 1 ] || fail "a failed build ended with $status"
grep -qx "ZELVORA wird gebaut (build/) ..." <<<"$out" || fail "no build message: $out"
grep -qx "\[10%\] Building CXX object src/base/collation.cpp.o" <<<"$out" || fail "no progress: $out"
grep -qx "Der Bau ist fehlgeschlagen:" "$work/err" || fail "no failure message"
grep -qx "src/base/collation.cpp:1:1: error: something is wrong" "$work/err" ||
  fail "the error is not shown: $(cat "$work/err")"
grep -qx "\[ 20%\] Building CXX object src/base/cp437.cpp.o" "$work/err" || fail "log not in full"

# A build that works: the program starts in the new working folder.
cat >"$work/tree/scripts/build.sh" <<'BUILD'
#!/bin/sh
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$here/build"
printf '#!/bin/sh\necho "gestartet in $(pwd)"; ls\n' >"$here/build/zelvora"
chmod +x "$here/build/zelvora"
echo "[100%] Built target zelvora"
BUILD
out=$(cd "$work" && ./tree/start.sh)
grep -qx "\[100%\] Built target zelvora" <<<"$out" || fail "no progress: $out"
grep -qx "gestartet in $work/kalkulation" <<<"$out" || fail "not started in kalkulation: $out"
grep -qx "TOMPRENA.HLP" <<<"$out" || fail "the folder was not filled: $out"
echo "start.sh: progress, failure and start as expected"
