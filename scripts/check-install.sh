#!/usr/bin/env bash
# Checks what `cmake --install` puts into a fresh prefix, from the build folder given:
#   scripts/check-install.sh BUILD files     the program stripped and hardened, help and example
#   scripts/check-install.sh BUILD man-en    the English manual page and its sections
#   scripts/check-install.sh BUILD man-de    the German page through `man -L de`
#   scripts/check-install.sh BUILD man-lang  the German page through LANG=de_DE.UTF-8 (skipped,
#                                            exit 77, when that locale is not installed)
#   scripts/check-install.sh BUILD man-commands  every command and option that --help lists is in
#                                            both pages
set -euo pipefail
build=$(cd "$1" && pwd)
what=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# man reads the pages as its own user when started by root.
chmod 755 "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

# The page man shows with the given settings, as plain text.
page() {
  env MANPATH="$prefix/share/man" MANWIDTH=80 MANPAGER=cat PAGER=cat "$@" zelvora 2>&1 |
    sed 's/.\x08//g'
}

# The page must hold every one of the given lines (fixed strings).
expect_all() {
  local text=$1
  shift
  for needle in "$@"; do
    grep -qF -- "$needle" <<<"$text" || fail "missing \"$needle\" in:
$text"
  done
}

case $what in
  files)
    bin="$prefix/bin/zelvora"
    [ -x "$bin" ] || fail "no program in $prefix/bin"
    sections=$(readelf -SW "$bin")
    if grep -qE '\.symtab|\.comment|\.debug_' <<<"$sections"; then
      fail "the installed program is not stripped"
    fi
    dynamic=$(readelf -dW "$bin")
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "not linked with -z now"
    grep -q 'PIE' <<<"$dynamic" || fail "not a position-independent executable"
    readelf -lW "$bin" | grep -q GNU_RELRO || fail "not linked with -z relro"
    symbols=$(readelf --dyn-syms -W "$bin")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
    grep -q '_chk@' <<<"$symbols" || fail "no fortified C library calls"
    cmp "$source_dir/data/TOMPRENA.HLP" "$prefix/share/zelvora/TOMPRENA.HLP"
    cmp "$source_dir/data/TOMPRENA.DAT" "$prefix/share/zelvora/TOMPRENA.DAT"
    [ "$("$bin" --version)" = "zelvora $(sed -n 's/^project(zelvora VERSION \([0-9.]*\).*/\1/p' \
      "$source_dir/CMakeLists.txt")" ] || fail "the installed program does not run"
    cmp <(gzip -dc "$prefix/share/man/man1/zelvora.1.gz") "$build/packaging/man/zelvora.1" ||
      fail "share/man/man1/zelvora.1.gz is not the compressed English page"
    cmp <(gzip -dc "$prefix/share/man/de/man1/zelvora.1.gz") "$build/packaging/man/de/zelvora.1" ||
      fail "share/man/de/man1/zelvora.1.gz is not the compressed German page"
    ;;
  man-en | man-de | man-lang)
    command -v man >/dev/null || { echo "man is not installed"; exit 77; }
    english=(NAME SYNOPSIS DESCRIPTION "STARTING IN A FOLDER OF ONE'S OWN" FILES ENVIRONMENT
      "EXIT STATUS" "SEE ALSO" "cp /usr/share/zelvora/TOMPRENA.DAT ." "/usr/share/zelvora/TOMPRENA.HLP")
    german=(BEZEICHNUNG ÜBERSICHT BESCHREIBUNG "IN EINEM EIGENEN ORDNER STARTEN" DATEIEN UMGEBUNG
      RÜCKGABEWERT "SIEHE AUCH" "cp /usr/share/zelvora/TOMPRENA.DAT ." "/usr/share/zelvora/TOMPRENA.HLP")
    case $what in
      man-en)
        expect_all "$(page LANG=C.UTF-8 LC_ALL= LANGUAGE= man)" "${english[@]}"
        expect_all "$(page LANG=en_US.UTF-8 LC_ALL= LANGUAGE= man -L en)" "${english[@]}"
        ;;
      man-de)
        expect_all "$(page LANG=C.UTF-8 LC_ALL= LANGUAGE= man -L de)" "${german[@]}"
        ;;
      man-lang)
        if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
          echo "the locale de_DE.UTF-8 is not installed"
          exit 77
        fi
        expect_all "$(page LANG=de_DE.UTF-8 LC_ALL= LANGUAGE= man)" "${german[@]}"
        ;;
    esac
    ;;
  man-commands)
    command -v man >/dev/null || { echo "man is not installed"; exit 77; }
    bin="$prefix/bin/zelvora"
    for language in en de; do
      # The program's help is German under C, English under an English locale.
      if [ $language = de ]; then lang=C.UTF-8; else lang=en_US.UTF-8; fi
      text=$(page LANG=C.UTF-8 LC_ALL= LANGUAGE= man -L $language)
      # The commands are the indented words after the help's "Commands:"/"Befehle:" line.
      commands=$(LANG=$lang "$bin" --help | sed -n '/^\(Befehle\|Commands\):$/,/^$/p' |
        sed -n 's/^  \([a-z]\+\) .*/\1/p')
      [ -n "$commands" ] || fail "no commands in zelvora --help"
      for command in $commands; do
        expect_all "$text" "zelvora $command"
        # Every option the command's help lists, --help aside.
        for option in $(LANG=$lang "$bin" "$command" --help | grep -oE '^  --[a-z-]+' ); do
          expect_all "$text" "$option"
        done
      done
    done
    ;;
  *)
    fail "unknown check $what"
    ;;
esac
echo "ok: $what"
