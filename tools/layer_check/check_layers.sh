#!/usr/bin/env bash
# Checks that every #include runs down the layers, from the program through the runtime to the
# machine, and from the hosts to the machine and the runtime:
#   pc/        the machine: only itself
#   platform/  the runtime: itself and the machine
#   solver/    itself and the runtime
#   app/ image/ mouse/  the program: itself, the solver and the runtime
#   hosts/     the hosts: themselves, the runtime and the machine; the program only from the
#              entry points, which wire a host, the machine and the program together, and from
#              hosts/game_targets/, which hands both entry points the program's layout
# Prints each include that runs against them and fails if there is one.
#
# Usage: tools/layer_check/check_layers.sh [source directory]   (default: this checkout)
set -euo pipefail

cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"

layers=(pc platform solver app image mouse hosts)
present=()
for layer in "${layers[@]}"; do [[ -d $layer ]] && present+=("$layer"); done
((${#present[@]})) || { echo "no layer directories in $PWD" >&2; exit 2; }

# grep finds nothing (status 1) in a tree without includes, which breaks no rule.
{
  grep -rnoE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "${present[@]}" || (($? == 1))
} |
  awk -F: '
    BEGIN {
      allowed["pc"] = " pc "
      allowed["platform"] = " platform pc "
      allowed["solver"] = " solver platform "
      allowed["app"] = allowed["image"] = allowed["mouse"] = " app image mouse solver platform "
      allowed["hosts"] = " hosts platform pc "
      allowed["entry"] = " hosts platform pc app solver "
      entry["hosts/sdl/eightpuzzle_main.cpp"] = entry["hosts/web/eightpuzzle_web_main.cpp"] = 1
    }
    {
      file = $1
      included = $3
      sub(/^[^"]*"/, "", included)
      sub(/".*$/, "", included)
      from = file
      sub(/\/.*$/, "", from)
      if (file in entry || file ~ /^hosts\/game_targets\//) from = "entry"
      # A name without a directory is the including file'"'"'s own neighbour.
      to = included ~ /\// ? included : from == "entry" ? "hosts" : from
      sub(/\/.*$/, "", to)
      if (index(allowed[from], " " to " ") == 0) {
        printf "%s:%s: includes \"%s\", against the layers\n", file, $2, included
        wrong = 1
      }
    }
    END { exit wrong }'
