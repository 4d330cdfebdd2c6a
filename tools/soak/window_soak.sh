#!/usr/bin/env bash
# The desktop game in a real window under Xvfb for a long session: random clicks on the cells
# and the buttons, pointer moves and keys, sent by xdotool in batches; the game's resident
# memory is reported after the warm-up (a tenth of the batches), half way and at the end, and
# must stay flat after the warm-up; the close box must then end the game with exit code 0.
#
# Usage: window_soak.sh <eightpuzzle> <game directory> [input events]
set -euo pipefail

game=$(realpath "$1")
game_dir=$(realpath "$2")
events=${3:-10000}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/sdl/x_session.sh"

# Resident memory may grow by this much after the warm-up: the allocator's and the display
# libraries' own bookkeeping.
flat_kib=2048
batch_events=200

resident_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status"; }

start_x_server
start_game_in "$game_dir" "$game"

# One batch of xdotool commands: each click is three input events (a move, a press and a
# release), each key two, each move one.
sent=0
batch() {
  local commands=() n=0 x y kind
  while ((n < batch_events)); do
    kind=$((RANDOM % 10))
    if ((kind < 5)); then      # a cell of either board
      x=$(((RANDOM % 2) * 330 + 30 + RANDOM % 180)) y=$((80 + RANDOM % 180))
      commands+=(mousemove --window "$window" $((x * scale)) $((y * scale)) click 1)
      n=$((n + 3))
    elif ((kind < 8)); then    # a button
      x=$((245 + RANDOM % 80)) y=$((85 + RANDOM % 110))
      commands+=(mousemove --window "$window" $((x * scale)) $((y * scale)) click 1)
      n=$((n + 3))
    elif ((kind < 9)); then
      x=$((RANDOM % 640)) y=$((70 + RANDOM % 410))
      commands+=(mousemove --window "$window" $((x * scale)) $((y * scale)))
      n=$((n + 1))
    else
      commands+=(key --window "$window" "$(printf "\\x$(printf %x $((97 + RANDOM % 26)))")")
      n=$((n + 2))
    fi
  done
  xdotool "${commands[@]}" 2>/dev/null || fail "xdotool could not send the input"
  sent=$((sent + n))
}

RANDOM=1
batches=$(((events + batch_events - 1) / batch_events))
warm_batch=$((batches >= 10 ? batches / 10 : 1))
for ((b = 1; b <= batches; b++)); do
  batch
  process_ended "$game_pid" && fail "the game ended after $sent input events"
  case $b in
    "$warm_batch")
      warm=$(resident_kib)
      echo "window soak warm    input events $sent  resident $warm KiB" ;;
    $((batches / 2)))
      echo "window soak middle  input events $sent  resident $(resident_kib) KiB" ;;
  esac
done
end=$(resident_kib)
echo "window soak end     input events $sent  resident $end KiB"

# A victory screen left waiting for a key would take the close box's click as nothing.
xdotool key --window "$window" x
sleep 1
close_game
((end - warm <= flat_kib)) || fail "resident memory grew from $warm KiB to $end KiB after the warm-up"
echo "window soak: $sent input events, memory flat, the window closed with exit code 0"
