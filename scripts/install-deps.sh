#!/usr/bin/env bash
# Installs the Debian packages ZELVORA needs, when they are missing:
#   scripts/install-deps.sh             to build and run the program (./start.sh)
#   scripts/install-deps.sh test        and everything the test command uses (./test.sh)
#   scripts/install-deps.sh test bench  and Google Benchmark with the programs the benchmarks
#                                       compare with
#   scripts/install-deps.sh package     and what building the Debian package needs
#   scripts/install-deps.sh test terminals  and the real terminals the X tests run the program in
#                                           (skipped where they are missing)
#   scripts/install-deps.sh test spreadsheets  and LibreOffice Calc and gnumeric, through which
#                                              the import tests send tables (skipped where missing)
# Nothing is installed, and sudo is not called, when everything is there.
set -euo pipefail

# One package a line, so that additions merge cleanly.
build_packages=(
  g++
  cmake
  make
  pkg-config
  libncurses-dev
  libpng-dev
  libcli11-dev
  nlohmann-json3-dev
  libcairo2-dev
  fonts-dejavu-core
)

test_packages=(
  poppler-utils
  libgtest-dev
  libgmock-dev
  tmux
  jq
  strace
  ncurses-term
  libsixel-bin
  clang
  libclang-rt-14-dev
  clang-format
  dpkg-dev
  fakeroot
  lintian
  man-db
  locales
  console-setup-linux
  kbd
)

package_packages=(
  dpkg-dev
)

terminals_packages=(
  xvfb
  xdotool
  imagemagick
  x11-utils
  xfonts-base
  dbus-x11
  python3
  xterm
  mlterm
  kitty
  konsole
  gnome-terminal
  xfce4-terminal
  lxterminal
  rxvt-unicode
  stterm
  zutty
  pterm
  alacritty
)

spreadsheets_packages=(
  libreoffice-calc-nogui
  gnumeric
  python3
  locales-all
)

bench_packages=(
  libbenchmark-dev
  sc
  gnuplot-nox
)

packages=("${build_packages[@]}")
for set in "$@"; do
  case $set in
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    terminals) packages+=("${terminals_packages[@]}") ;;
    spreadsheets) packages+=("${spreadsheets_packages[@]}") ;;
    *) echo "usage: $0 [test] [bench] [package] [terminals] [spreadsheets]" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The German manual page is chosen by LANG=de_DE.UTF-8 only where that locale exists.
if [[ " $* " == *" test "* ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
