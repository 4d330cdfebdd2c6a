#!/usr/bin/env bash
# Plays every script of the project (tests/scripts/*.script, docs/screenshot.script) on the
# headless machine and keeps all a user or a test could see of each run: its screenshots, its
# standard output and error, its exit code and the machine's device log. Two records made
# before and after a change compare with `diff -r`: any difference is a change of behaviour.
#
# Usage: tools/run_script/record_runs.sh RUN_SCRIPT GAME_DIRECTORY RECORD_DIRECTORY
set -euo pipefail

runner=$(realpath "$1")
game=$(realpath "$2")
record=$3
source_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")

mkdir -p "$record"
record=$(realpath "$record")
for script in "$source_dir"/tests/scripts/*.script "$source_dir"/docs/screenshot.script; do
  run=$record/$(basename "$script" .script)
  rm -rf "$run"
  mkdir -p "$run"
  # Screenshots land in the run's own directory: the script names them relative to it.
  sed -n 's/^screenshot[[:space:]]\{1,\}\([^[:space:]#]*\).*/\1/p' "$script" |
    while read -r shot; do mkdir -p "$run/$(dirname "$shot")"; done
  status=0
  (cd "$run" && "$runner" -C "$game" -L devices.log "$script" >stdout 2>stderr) || status=$?
  echo "$status" >"$run/exit_code"
done
echo "recorded $(find "$record" -mindepth 1 -maxdepth 1 -type d | wc -l) runs in $record"
