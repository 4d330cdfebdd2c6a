#!/usr/bin/env bash
# Where a fresh clone's `make test` spends its time: clones the committed tree (HEAD) into a
# scratch directory, runs `make test` there without a compiler cache, as on a fresh machine with
# its packages installed, and prints the seconds of each stage (each build, each CTest run, the
# page's packages and tests, the fuzzers, clang-tidy) and of the whole, and whether it passed.
# Run it under `taskset -c 0,1` for the figures on two cores (make takes nproc's 2 as its jobs).
#
# Usage: bench/make_test_time.sh [make arguments]
set -uo pipefail

repository=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone --quiet --no-hardlinks "$repository" "$clone/eightpuzzle"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

# Each output line with the microseconds since the start in front.
stamped() {
  local start=${EPOCHREALTIME/./} line
  while IFS= read -r line; do printf '%d %s\n' $((${EPOCHREALTIME/./} - start)) "$line"; done
}

status=0
make -C "$clone/eightpuzzle" --no-print-directory test "$@" 2>&1 | stamped >"$clone/log" ||
  status=1
((PIPESTATUS[0] == 0)) || status=1
((status == 0)) || { echo "make test failed; the end of its log:" >&2; tail -n 60 "$clone/log" >&2; }
# A stage runs from the line of the command that starts it to the next such line.
awk -v result="$([[ $status == 0 ]] && echo passed || echo FAILED)" '
  function close_stage(at) { if (stage != "") seconds[stage] += at - since }
  function open_stage(name, at) {
    close_stage(at)
    if (!(name in seconds)) order[++stages] = name
    stage = name; since = at
  }
  { at = $1 / 1e6; $1 = "" }
  /^ cmake --preset [a-z]+/ { open_stage("build " $4, at) }
  /^ ctest --preset [a-z]+/ { open_stage("ctest " $4, at) }
  /npm ci/ { open_stage("the page tests'\'' npm packages", at) }
  /^ node --test/ { open_stage("page tests", at) }
  /^ fuzz\/run_fuzzers.sh/ { open_stage("fuzzers", at) }
  /^ clang-tidy over/ { open_stage("clang-tidy", at) }
  END {
    close_stage(at)
    for (i = 1; i <= stages; i++) printf "%s: %.0f s\n", order[i], seconds[order[i]]
    printf "make test (%s): %.0f s\n", result, at
  }' "$clone/log"
