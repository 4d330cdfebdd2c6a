#!/usr/bin/env bash
# How long make lint's two checks take: clang-tidy over every source of the release build and
# the formatting check over every C++ file, in three rounds each, as median and range in
# seconds, with the load average before the first round. The release build must be there.
#
# Usage: tools/project_figures/lint_time.sh [jobs]   (default: every core)
set -euo pipefail

jobs=${1:-$(nproc)}
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# Seconds, with one decimal, that "$@" takes; its output is dropped, its failure is not.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN {printf "%.1f", ns / 1e9}'
}

# "median (min to max)" of three numbers.
summary() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%s s (%s to %s)", v[2], v[1], v[3]}'; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $jobs jobs"
tidy=() format=()
for round in 1 2 3; do
  tidy+=("$(seconds run-clang-tidy-19 -p build/release -j "$jobs" -quiet)")
  format+=("$(seconds make --no-print-directory format-check JOBS="$jobs")")
done
echo "clang-tidy: $(summary "${tidy[@]}")"
echo "format check: $(summary "${format[@]}")"
