#!/usr/bin/env bash
# Checks that docs/architecture.md, the map of the house, names every folder of the tree: each
# folder that holds a file git keeps or would keep (not one it ignores, such as build/), by its
# path with a slash after it ("hosts/sdl/private/"), standing on its own: not as the start of a
# longer path, not as the end of a longer name. The fuzzers' inputs under fuzz/corpus/ and
# fuzz/seeds/ are data, one folder a fuzzer, named by their parents. Prints each folder the map
# leaves out and fails if there is one.
#
# Usage: tools/map_check/check_map.sh [source directory]   (default: this checkout)
set -euo pipefail

cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"
map=docs/architecture.md
[[ -f $map ]] || { echo "no $map in $PWD" >&2; exit 2; }

mapfile -t folders < <(git ls-files --cached --others --exclude-standard | xargs -r -d '\n' dirname |
  sort -u | grep -vxE '\.|fuzz/(corpus|seeds)/.*')
((${#folders[@]})) || { echo "no folders in $PWD" >&2; exit 2; }

missing=0
for folder in "${folders[@]}"; do
  path=${folder//./\\.}
  if ! grep -qE "(^|[^A-Za-z0-9_./-])$path/([^A-Za-z0-9_.-]|$)" "$map"; then
    echo "$map does not name $folder/"
    missing=1
  fi
done
exit $missing
