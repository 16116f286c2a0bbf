#!/usr/bin/env bash
# Installs the Debian packages that ZELVORA needs to build, run and test, when they are missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libncurses-dev
  libpng-dev
  libcairo2-dev fonts-dejavu-core
  poppler-utils
  libgtest-dev libgmock-dev
  libbenchmark-dev
  tmux
  libsixel-bin
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
