#!/usr/bin/env bash
# What one make mutants campaign costs: its mutants, how they ended and its minutes of wall time,
# on the lines from BASE to HEAD (commits), with JOBS cores (5 by default). The campaign's copy
# of the tree is kept from run to run, as make mutants keeps it, so a round after the first
# builds incrementally. With bench/three_rounds.sh: the median and range of three rounds.
#
# Usage: tools/project_figures/mutants_time.sh BASE HEAD [jobs]
set -uo pipefail

base=$1 head=$2 jobs=${3:-5}
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

start=$(date +%s.%N)
summary=$(tools/mutants/mutants.py --base "$base" --head "$head" --jobs "$jobs" |
  grep -E '^[0-9]+ mutants: ')
end=$(date +%s.%N)
# "18 mutants: 12 killed, 2 not built, 0 equivalent, 4 survived (3.1 min, 5 jobs)"
read -r mutants killed not_built equivalent survived < <(
  echo "$summary" | sed -E 's/^([0-9]+) mutants: ([0-9]+) killed, ([0-9]+) not built, ([0-9]+) equivalent, ([0-9]+) survived.*/\1 \2 \3 \4 \5/')
echo "mutants: $mutants"
echo "killed: $killed"
echo "not built: $not_built"
echo "equivalent: $equivalent"
echo "survived: $survived"
echo "campaign (min): $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", (e - s) / 60 }')"
