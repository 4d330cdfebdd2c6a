#!/usr/bin/env bash
# The map check on small trees. Each tree of the table is a git checkout whose files lie in the
# folders given, with a map that reads as given (and names its own folder, docs/), beside an
# ignored build folder: the check must pass, or fail naming the folders it finds left out, and
# those only.
#
# Usage: tests/map_check/rules_test.sh CHECK_MAP_SCRIPT
set -euo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# folders holding a file (blank-separated) | the map's text | the folders left out (or pass)
cases='
app pc|`app/` and `pc/`|pass
app pc|`app/` only|pc
hosts/sdl hosts/sdl/private|`hosts/sdl/private/` only|hosts/sdl
hosts/sdl hosts/sdl/private|`hosts/sdl/private/window_loop.cpp` and `hosts/sdl/`|hosts/sdl/private
tools/paint|`mytools/paint/`|tools/paint
tests/sdl|`tests/sdl_tools/`|tests/sdl
tests/sdl|`tests/sdl.old/`|tests/sdl
.ci app|`app/`, `.ci/`|pass
.ci app|`app/`, `x.ci/`|.ci
.ci app|`app/`, `aci/`|.ci
app|app/ at the start of a line|pass
fuzz fuzz/corpus/game fuzz/seeds/game|`fuzz/`|pass
'

failures=0
while IFS='|' read -r folders text expected; do
  [[ -n $folders ]] || continue
  tree=$work/tree
  rm -rf "$tree" && mkdir -p "$tree/docs"
  for folder in $folders; do mkdir -p "$tree/$folder" && touch "$tree/$folder/file.cpp"; done
  printf '%s\n`docs/`\n' "$text" >"$tree/docs/architecture.md"
  printf 'build/\n' >"$tree/.gitignore" && mkdir -p "$tree/build/x" && touch "$tree/build/x/f.o"
  git -C "$tree" init -q
  if "$check" "$tree" >"$work/out" 2>&1; then outcome=pass; else outcome=fail; fi
  named=$(sed -n 's|^docs/architecture.md does not name \(.*\)/$|\1|p' "$work/out" | xargs)
  if [[ $expected == pass && $outcome != pass ]] ||
     [[ $expected != pass && ($outcome != fail || $named != "$expected") ]]; then
    echo "FAIL: folders '$folders', map '$text': expected $expected, the check said:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done <<<"$cases"

((failures == 0)) && echo "every case as expected"
exit $((failures > 0))
