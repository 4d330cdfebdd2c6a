#!/usr/bin/env bash
# Every window test (the real window under Xvfb, CTest's window_* and the installed game) and
# every page test (all three engines), COPIES of each set side by side, ROUNDS times over, while
# BUSY busy loops load the machine further. Faults that show only when tests crowd each other
# and the machine (a display number or a port taken twice, a wait too short) show here. Each
# run's output is kept in OUT_DIR; any run that failed is listed and fails the whole. SETS
# names the sets to run, "window page" unless given.
#
# Usage: stress.sh BUILD_DIR OUT_DIR [COPIES [ROUNDS [BUSY [SETS]]]]
set -uo pipefail

build_dir=$(realpath "$1")
out_dir=$2
copies=${3:-4}
rounds=${4:-2}
busy=${5:-$(($(nproc) / 2))}
read -r -a sets <<<"${6:-window page}"
source_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
window_tests='^window_|^install_installed_game$'

rm -rf "$out_dir"
mkdir -p "$out_dir"

busy_pids=()
stop_busy() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait "${busy_pids[@]}" 2>/dev/null
}
trap stop_busy EXIT
for ((i = 0; i < busy; ++i)); do
  (while :; do :; done) &
  busy_pids+=($!)
done

# The window tests one after another; the page tests as make test runs them.
run_window() {
  ctest --test-dir "$build_dir" -R "$window_tests" --output-on-failure
}
run_page() {
  node --test --test-concurrency=2 "$source_dir"/tests/web/*.test.mjs
}

# One copy of each set.
run_copy() {
  local round=$1 copy=$2 set
  for set in "${sets[@]}"; do
    "run_$set" >"$out_dir/$set-$round-$copy.log" 2>&1 || echo "$set-$round-$copy" >>"$out_dir/failed"
  done
}

for ((round = 1; round <= rounds; ++round)); do
  echo "stress round $round of $rounds: $copies copies side by side, $busy busy loops," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
  copy_pids=()
  for ((copy = 1; copy <= copies; ++copy)); do
    run_copy "$round" "$copy" &
    copy_pids+=($!)
  done
  wait "${copy_pids[@]}"
done

runs=$((${#sets[@]} * copies * rounds))
if [[ -s $out_dir/failed ]]; then
  echo "stress: $(wc -l <"$out_dir/failed") of $runs runs failed (logs in $out_dir):"
  sed 's/^/  /' "$out_dir/failed"
  exit 1
fi
echo "stress: all $runs runs passed"
