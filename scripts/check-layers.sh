#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own, or a layer's library
# links one above it. The layers are the folders of src/, from the floor up, in the order the
# root CMakeLists.txt adds them (its `foreach(layer ...)`, the one place the order is written); a
# file may include its own folder and the folders listed before it. A folder missing from the
# list fails too, so that every new folder gets a place. Because the order is a line, the
# folders' include graph has no cycle. A folder's internal/ headers are its own: a file of
# another folder (or of another folder's tests) including one fails.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The layer order from the root CMakeLists.txt.
read -r -a layers < <(sed -n '/^foreach(layer/,/)/p' ../CMakeLists.txt | tr -s ' \n()' ' ' |
  sed 's/^ *foreach layer //; s/ add_subdirectory.*//; s/ *$//') || true
if ((${#layers[@]} == 0)); then
  echo "no layer order found in CMakeLists.txt (foreach(layer ...))" >&2
  exit 1
fi

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
top=${#layers[@]}  # main.cpp in src/ itself stands above every layer

# The layer of a path below src/, into $found: the longest listed folder that holds it, "." for
# none. Parameter expansion only: the script runs it for every include of the tree.
layer_of() {
  local dir=.
  [[ $1 == */* ]] && dir=${1%/*}
  while [[ $dir != . && -z ${rank[$dir]+set} ]]; do
    if [[ $dir == */* ]]; then dir=${dir%/*}; else dir=.; fi
  done
  found=$dir
}

# Whether a file in folder dir (below src/, or the mirroring folder below tests/) may include
# header: anything but another folder's internal/ headers.
internal_allowed() {
  local header=$1 dir=$2
  [[ $header != */internal/* ]] && return 0
  local owner=${header%%/internal/*}
  [[ $dir == "$owner" || $dir == "$owner"/internal || $dir == "$owner"/internal/* ]]
}

# Every include of the files below a folder: lines "file:header", the file's path relative to it.
includes_below() {
  (cd "$1" && grep -r -H -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' \
    --include='*.h' --include='*.cpp' --include='*.inc' . | sed 's|^\./||; s|:[^"]*"\(.*\)"$|:\1|')
}

status=0
while IFS= read -r file; do
  layer_of "$file"
  if [[ $found == . && $file == */* ]]; then
    echo "$file: folder ${file%/*} has no place in the layer order" >&2
    status=1
  fi
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -printf '%P\n' | sort)

while IFS=: read -r file header; do
  [[ -f $header ]] || continue  # a header of the same folder named without its path
  layer_of "$file"
  layer=$found
  [[ $layer == . && $file == */* ]] && continue  # reported above
  dir=.
  [[ $file == */* ]] && dir=${file%/*}
  if ! internal_allowed "$header" "$dir"; then
    echo "$file includes $header: the internals of another folder" >&2
    status=1
  fi
  own=$top
  [[ $layer != . ]] && own=${rank[$layer]}
  layer_of "$header"
  target=$found
  [[ $target == . ]] && target_rank=$top || target_rank=${rank[$target]}
  if ((target_rank > own)); then
    echo "$file includes $header: layer $target lies above $layer" >&2
    status=1
  fi
done < <(includes_below . | sort)

# The tests mirror src/: tests/<folder> may use the internals of src/<folder> alone.
while IFS=: read -r file header; do
  [[ -f $header ]] || continue
  dir=.
  [[ $file == */* ]] && dir=${file%/*}
  if ! internal_allowed "$header" "$dir"; then
    echo "tests/$file includes $header: the internals of another folder" >&2
    status=1
  fi
done < <(includes_below ../tests | sort)

# Every library links only libraries of its own layer or the layers below.
declare -A library_layer
for layer in "${layers[@]}"; do
  for library in $(sed -n 's/^add_library(\(zelvora_[a-z_]*\).*/\1/p' "$layer/CMakeLists.txt"); do
    library_layer[$library]=$layer
  done
done
for layer in "${layers[@]}"; do
  for library in $(sed -n '/^target_link_libraries(/,/)/p' "$layer/CMakeLists.txt" |
    grep -o 'zelvora_[a-z_]*' | sort -u); do
    target=${library_layer[$library]:-}
    if [[ -z $target ]]; then
      echo "$layer/CMakeLists.txt links $library, which no layer declares" >&2
      status=1
    elif ((rank[$target] > rank[$layer])); then
      echo "$layer/CMakeLists.txt links $library of layer $target above it" >&2
      status=1
    fi
  done
done

if ((status == 0)); then
  echo "layers: every include and every link points to its own layer or one below"
fi
exit $status
