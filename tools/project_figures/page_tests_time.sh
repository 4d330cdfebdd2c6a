#!/usr/bin/env bash
# How long the page tests take as `make test-web` runs them (two files at a time), once for each
# directory of test files given (tests/web by default), in seconds of wall time; a failed run is
# named so. With bench/three_rounds.sh: the median and range of three rounds.
#
# Usage: tools/project_figures/page_tests_time.sh [test directory]...
set -uo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/../.."
(($# > 0)) || set -- tests/web
for dir in "$@"; do
  start=$(date +%s.%N)
  if node --test --test-concurrency=2 "$dir"/*.test.mjs >/dev/null 2>&1; then
    result=passed
  else
    result=FAILED
  fi
  echo "$dir ($result): $(awk -v start="$start" -v end="$(date +%s.%N)" \
    'BEGIN { printf "%.1f", end - start }') s"
done
