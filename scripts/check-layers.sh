#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own, or a layer's library
# links one above it. The layers are the folders of src/, listed from the floor up; a file may
# include its own folder and the folders listed before it. A folder missing from the list fails
# too, so that every new folder gets a place, and the root CMakeLists.txt must add the folders in
# the same order. Because the order is a line, the folders' include graph has no cycle.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=(
  base
  console
  model
  calc
  files
  report
  graph
  pdf
  help
  util
  cli
  terminal
  forminput
  form
  files/screens
  report/screens
  graph/screens
  help/screens
  shell
)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
top=${#layers[@]}  # main.cpp in src/ itself stands above every layer

# The layer of a path below src/: the longest listed folder that holds it.
layer_of() {
  local dir
  dir=$(dirname "$1")
  while [[ $dir != . && -z ${rank[$dir]+set} ]]; do dir=$(dirname "$dir"); done
  echo "$dir"
}

status=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  if [[ $layer == . && $(dirname "$file") != . ]]; then
    echo "$file: folder $(dirname "$file") has no place in the layer order" >&2
    status=1
    continue
  fi
  own=$top
  [[ $layer != . ]] && own=${rank[$layer]}
  while IFS= read -r header; do
    [[ -f $header ]] || continue  # a header of the same folder named without its path
    target=$(layer_of "$header")
    [[ $target == . ]] && target_rank=$top || target_rank=${rank[$target]}
    if ((target_rank > own)); then
      echo "$file includes $header: layer $target lies above $layer" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -printf '%P\n' | sort)

# The root CMakeLists.txt adds the folders in the same order.
cmake_order=$(sed -n '/^foreach(layer/,/)/p' ../CMakeLists.txt | tr -s ' \n()' ' ' |
  sed 's/^ *foreach layer //; s/ add_subdirectory.*//; s/ *$//')
if [[ $cmake_order != "${layers[*]}" ]]; then
  echo "CMakeLists.txt adds the layers as: $cmake_order" >&2
  echo "the layer order here is:           ${layers[*]}" >&2
  status=1
fi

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
