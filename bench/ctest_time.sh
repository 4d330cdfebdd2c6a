#!/usr/bin/env bash
# How long the tests of a build tree that match a pattern take as CTest runs them, JOBS at a time
# (5 unless set): the wall time, the sum of the tests' own times, and the slowest test, in
# seconds; a failed run is named so. With bench/three_rounds.sh: the median and range of three
# rounds.
#
# Usage: bench/ctest_time.sh <build tree> <test name pattern>
set -uo pipefail

build=$1 pattern=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s%N)
if ctest --test-dir "$build" -j "${JOBS:-5}" -R "$pattern" >"$log" 2>&1; then
  result=passed
else
  result=FAILED
fi
end=$(date +%s%N)
# CTest's line for each test ends "Passed    1.52 sec" (or Failed, Timeout ...).
awk -v result="$result" -v wall_ns=$((end - start)) '
  / Test +#[0-9]+: / && / sec$/ {
    seconds = $(NF - 1); tests++; sum += seconds
    if (seconds > slowest) slowest = seconds
  }
  END {
    printf "%d tests (%s): wall %.1f s, test time %.1f s, slowest %.1f s\n", tests, result,
      wall_ns / 1e9, sum, slowest
  }' "$log"
