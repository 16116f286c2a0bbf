#!/usr/bin/env bash
# Builds the Debian package in the build folder given (BUILD/zelvora_<version>_<arch>.deb), checks
# that it holds exactly the files of an installation, and runs lintian on it when lintian is
# installed: no error and no warning may remain. Exit 77 (skipped) without lintian, after the
# package has been built and its files checked.
set -euo pipefail
build=$(cd "$1" && pwd)
cd "$build"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f zelvora_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; }
debs=(zelvora_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package built"
deb=${debs[0]}
echo "built $build/$deb"

expected="./usr/bin/zelvora
./usr/share/doc/zelvora/changelog.gz
./usr/share/doc/zelvora/copyright
./usr/share/man/de/man1/zelvora.1.gz
./usr/share/man/man1/zelvora.1.gz
./usr/share/zelvora/TOMPRENA.DAT
./usr/share/zelvora/TOMPRENA.HLP"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
instead of
$expected"
dpkg-deb -f "$deb" Maintainer | grep -qv localhost || fail "the maintainer address is at localhost"

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the package was not checked"
  exit 77
fi
# lintian warns when it runs as root; that line is not about the package.
status=0
report=$(lintian --fail-on error,warning --info "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
if [ $status -ne 0 ] || grep -qE '^[EW]: ' <<<"$report"; then
  echo "$report"
  fail "lintian found errors or warnings"
fi
echo "lintian: ${report:-no findings}"
