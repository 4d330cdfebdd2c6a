#!/usr/bin/env bash
# Checks that the solver's objects depend on no header of the machine or the hosts, through any
# header they include: a change to the machine then rebuilds none of the search. Prints the
# headers it found against that and fails if there are any.
#
# Usage: tools/layer_check/solver_dependencies.sh COMPILER [source directory]
set -euo pipefail

compiler=$1
cd "${2:-$(dirname "${BASH_SOURCE[0]}")/../..}"

mapfile -t sources < <(find solver -name '*.cpp' | sort)
((${#sources[@]})) || { echo "no solver sources in $PWD" >&2; exit 2; }
headers=$("$compiler" -std=c++20 -I. -MM "${sources[@]}" | tr ' \\' '\n\n' |
  grep -E '^(\./)?[a-z_]+/.*\.h$' | sed 's|^\./||' | sort -u)
against=$(grep -E '^(pc|hosts)/' <<<"$headers" || true)
if [[ -n $against ]]; then
  echo "the solver's objects depend on these headers of the machine or the hosts:"
  echo "$against"
  exit 1
fi
