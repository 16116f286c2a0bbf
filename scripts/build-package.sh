#!/usr/bin/env bash
# Builds the Debian package zelvora_<version>_<arch>.deb into the source folder, without the
# tests: installs what the build needs when it is missing, configures build-package/ (program,
# data, manual pages), builds and runs cpack. Then: sudo apt install ./zelvora_1.0.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
echo "ZELVORA wird gebaut (build-package/) ..."
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVORA_TESTS=OFF \
  -DZELVORA_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
echo "Das Paket wird gepackt ..."
rm -f build-package/zelvora_*.deb
(cd build-package && cpack -G DEB >cpack.log 2>&1) || { cat build-package/cpack.log; exit 1; }
debs=(build-package/zelvora_*.deb)
cp "${debs[0]}" .
echo "fertig: ./$(basename "${debs[0]}")  (sudo apt install ./$(basename "${debs[0]}"))"
