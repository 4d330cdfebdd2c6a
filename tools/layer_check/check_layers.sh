#!/usr/bin/env bash
# Checks that every #include runs down the layers, from the program through the runtime to the
# machine, and from the hosts to the machine and the runtime:
#   pc/        the machine: only itself
#   platform/  the runtime: itself and the machine
#   solver/    itself and the runtime
#   app/ image/ mouse/  the program: itself, the solver and the runtime
#   hosts/     the hosts: themselves, the runtime and the machine; the program only from the
#              entry points, which wire a host, the machine and the program together, and from
#              hosts/keyboard_mouse/game_targets.*, which hands both entry points the program's
#              layout
# and that what a host keeps in its private/ folder (hosts/<host>/private/) is included only by
# that host and its own tests (tests/<host>/), from anywhere in the tree, and never by one of the
# host's headers outside private/, which would hand it on to whoever includes that header.
# Prints each include that runs against them and fails if there is one.
#
# Usage: tools/layer_check/check_layers.sh [source directory]   (default: this checkout)
set -euo pipefail

cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"

layers=(pc platform solver app image mouse hosts)
present=()
for layer in "${layers[@]}"; do [[ -d $layer ]] && present+=("$layer"); done
((${#present[@]})) || { echo "no layer directories in $PWD" >&2; exit 2; }
# Beside the layers, the code that follows no layer rule but may still not reach into a host.
for outside in tests bench tools fuzz; do [[ -d $outside ]] && present+=("$outside"); done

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
      if (match(included, /^hosts\/[^\/]+\/private\//)) {
        owner = substr(included, 7, RLENGTH - 15)
        if (index(file, "hosts/" owner "/") != 1 && index(file, "tests/" owner "/") != 1) {
          printf "%s:%s: includes \"%s\", private to hosts/%s\n", file, $2, included, owner
          wrong = 1
        } else if (file ~ /^hosts\/.*\.h$/ && file !~ /\/private\//) {
          printf "%s:%s: includes \"%s\" in a header outside private/\n", file, $2, included
          wrong = 1
        }
      }
      from = file
      sub(/\/.*$/, "", from)
      if (!(from in allowed)) next
      if (file in entry || file ~ /^hosts\/keyboard_mouse\/game_targets\./) from = "entry"
      # A name without a directory is the including file'"'"'s own neighbour.
      to = included ~ /\// ? included : from == "entry" ? "hosts" : from
      sub(/\/.*$/, "", to)
      if (index(allowed[from], " " to " ") == 0) {
        printf "%s:%s: includes \"%s\", against the layers\n", file, $2, included
        wrong = 1
      }
    }
    END { exit wrong }'
