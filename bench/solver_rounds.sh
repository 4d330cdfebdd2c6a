#!/usr/bin/env bash
# The solver's benchmark in three rounds: for each case the median and the range of the three
# rounds' times (CPU time a solve), and the machine's load average when it started.
#
# Usage: bench/solver_rounds.sh [build directory] [benchmark filter]
#        (default build/release, every case)
set -euo pipefail

build=$(realpath "${1:-build/release}")
filter=${2:-.}
rounds=3

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  "$build/bench/bench_solver" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -F, -v round="$round" 'NR > 1 {gsub(/"/, "", $1); print round, $1, $4, $5}'
done | sort -k2,2 -k3,3g | awk -v rounds="$rounds" '
  { times[$2] = times[$2] " " $3; unit[$2] = $4; seen[$2]++ }
  END {
    for (name in times) {
      if (seen[name] != rounds) continue
      split(substr(times[name], 2), t, " ")
      printf "%-52s median %10.3f %s  range %.3f .. %.3f\n", name, t[2], unit[name], t[1], t[3]
    }
  }' | sort
