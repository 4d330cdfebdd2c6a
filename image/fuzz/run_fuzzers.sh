#!/bin/bash
# Runs every picture reader's fuzzer at once for the given number of seconds, each from its
# seed corpus plus what earlier runs found, and reports executions and corpus size.
# Usage: run_fuzzers.sh BUILD_DIR SECONDS
set -u
build_dir=$(realpath "$1")  # absolute: the fuzzers work in a scratch directory
seconds=$2
seeds=$(realpath "$(dirname "$0")/seeds")
fuzzers=(draw_bitmap victory_screen)

pids=()
for fuzzer in "${fuzzers[@]}"; do
  mkdir -p "$build_dir/corpus/$fuzzer"
  "$build_dir/image/fuzz/fuzz_$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build_dir/$fuzzer-" "$build_dir/corpus/$fuzzer" "$seeds/$fuzzer" \
    > "$build_dir/$fuzzer.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!fuzzers[@]}"; do
  fuzzer=${fuzzers[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build_dir/$fuzzer.log" | grep -o '[0-9]*$')
    echo "fuzz_$fuzzer: ${runs:-?} executions in ${seconds} s, corpus of $(ls "$build_dir/corpus/$fuzzer" | wc -l) inputs"
  else
    status=1
    echo "fuzz_$fuzzer FAILED (log: $build_dir/$fuzzer.log):"
    tail -n 40 "$build_dir/$fuzzer.log"
  fi
done
exit $status
