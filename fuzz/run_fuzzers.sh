#!/bin/bash
# Runs every fuzzer at once for the given number of seconds, each from its seeds, the corpus
# kept in the repository and what earlier runs here found, and reports executions, the
# execution rate and the corpus size.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS
set -u
build_dir=$(realpath "$1")
seconds=$2
here=$(realpath "$(dirname "$0")")
fuzzers=(draw_bitmap victory_screen script game)

pids=()
for fuzzer in "${fuzzers[@]}"; do
  # New inputs go to the first directory, in the build; the kept ones are only read.
  mkdir -p "$build_dir/corpus/$fuzzer"
  inputs=("$build_dir/corpus/$fuzzer")
  for kept in "$here/corpus/$fuzzer" "$here/seeds/$fuzzer"; do
    [ -d "$kept" ] && inputs+=("$kept")
  done
  "$build_dir/fuzz/fuzz_$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build_dir/$fuzzer-" "${inputs[@]}" > "$build_dir/$fuzzer.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!fuzzers[@]}"; do
  fuzzer=${fuzzers[$i]}
  if wait "${pids[$i]}"; then
    final_stat() { grep -o "stat::$1: *[0-9]*" "$build_dir/$fuzzer.log" | grep -o '[0-9]*$'; }
    echo "fuzz_$fuzzer: $(final_stat number_of_executed_units) executions in ${seconds} s" \
      "($(final_stat average_exec_per_sec)/s), corpus of $(ls "$build_dir/corpus/$fuzzer" | wc -l) new inputs"
  else
    status=1
    echo "fuzz_$fuzzer FAILED (log: $build_dir/$fuzzer.log):"
    tail -n 40 "$build_dir/$fuzzer.log"
  fi
done
exit $status
