#!/usr/bin/env bash
# The game at rest in its window costs next to nothing: over a few seconds with nothing on the
# screen moving and no input, the process uses under 5 % of a core and its threads wake fewer
# than 10 times a second. Both bounds are many times what a still game needs (no tick of
# processor time, 4 wakes a second) and many times less than a fault takes (a wait that spins
# takes the whole core, a loop that looks at a still screen at full rate wakes 60 times a
# second); a busy machine adds neither, as waiting for the processor is neither time used nor
# a wake of one's own.
#
# Usage: idle_window_test.sh <eightpuzzle> <game directory>
set -euo pipefail

game=$(realpath "$1")
game_dir=$2
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

seconds=3
clock_ticks=$(getconf CLK_TCK)
# Processor time in clock ticks, user and system, of the game's threads.
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# The times the game's threads went to sleep of their own accord.
wakes() {
  cat "/proc/$game_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'
}

start_x_server
start_game_in "$game_dir" "$game"
# The first second after the window shows its picture: the display is read at full rate a
# while longer.
sleep 1
ticks_before=$(ticks) wakes_before=$(wakes)
sleep "$seconds"
ticks_used=$(($(ticks) - ticks_before)) woken=$(($(wakes) - wakes_before))
echo "at rest for $seconds s: $ticks_used clock ticks of $clock_ticks a second, $woken wakes"
((ticks_used * 20 < seconds * clock_ticks)) ||
  fail "the idle game used $ticks_used clock ticks in $seconds s: 5 % of a core or more"
((woken < 10 * seconds)) || fail "the idle game woke $woken times in $seconds s: 10 a second or more"
close_game
echo "idle window test: all checks passed"
