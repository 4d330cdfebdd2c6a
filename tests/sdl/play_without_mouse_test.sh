#!/usr/bin/env bash
# A whole game without a mouse in the real window under Xvfb: by the keyboard alone (arrows,
# Enter, Space) or by a virtual gamepad alone (d-pad, left stick, A, B). Shuffle, Solve, Step,
# Play, a slide and back to reach the goal by hand, the victory screen ended by a key or button,
# the main screen again, and the close box.
#
# Usage: play_without_mouse_test.sh keys <eightpuzzle> <game directory>
#        play_without_mouse_test.sh pad <pad_game> <game directory>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

mode=$1
game=$(realpath "$2")
game_dir=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# What the player does, by key or by pad. The pad goes up once by its stick.
act() {
  local what=$1
  if [[ $mode == keys ]]; then
    case $what in
      click) xdotool key Return ;;
      other-click) xdotool key space ;;
      end-victory) xdotool key Return ;;
      stick-up) xdotool key Up ;;
      *) xdotool key "${what^}" ;;
    esac
  else
    case $what in
      click | other-click) what=a ;;
      end-victory) what=b ;;
    esac
    echo "$what" >&"$pad"
    # Each line is worked in turn; the next waits until this one is done, or until the game
    # ended on it (the close box), which may be before the pad says so.
    eventually pad_has_done_or_game_ended "$((++pad_lines))" || fail "the pad did not take '$what'"
  fi
}
pad_lines=0
pad_has_done_or_game_ended() {
  [[ $(grep -c '^done ' "$work/game.err") -ge $1 ]] || ! kill -0 "$game_pid" 2>/dev/null
}

# The 180x180 display square of a board (its left edge $1) as the window shows it, in file $2.
board_picture() {
  local side=$((180 * scale))
  convert "$work/screenshot.png" -crop "${side}x${side}+$(($1 * scale))+$((80 * scale))" \
    +repage "$2"
}
boards_now() {
  import -window "$window" "$work/screenshot.png" 2>/dev/null || return 1
  board_picture 30 "$work/play.png" && board_picture 360 "$work/goal.png"
}
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
boards_agree() { boards_now && [[ $(differing_pixels "$work/play.png" "$work/goal.png") == 0 ]]; }
boards_differ() { boards_now && [[ $(differing_pixels "$work/play.png" "$work/goal.png") != 0 ]]; }
play_board_changed_from() {
  boards_now && [[ $(differing_pixels "$work/play.png" "$1") != 0 ]]
}

# The main screen's grid lines are white; the victory picture covers them.
grid_white() { [[ $(display_pixels_in_window 30,170 120,80) == "FFFFFF FFFFFF" ]]; }
victory_shown() { ! grid_white; }
printed_board() { [[ -s $work/game.out ]]; }

start_x_server --window-manager
if [[ $mode == pad ]]; then
  mkfifo "$work/pad"
  (cd "$game_dir" && exec "$game") <"$work/pad" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  own "$game_pid"
  exec {pad}>"$work/pad"
  await_window "$game_pid"
  size=$(window_size) || fail "the window went away"
  scale=$((${size%x*} / 640))
else
  start_game_in "$game_dir" "$game"
fi
await_focus
if [[ $mode == pad ]]; then
  eventually grep -qxF "pad ready" "$work/game.err" || fail "the virtual pad was not plugged in"
fi
eventually grid_white || fail "no main screen"
eventually boards_agree || fail "the boards differ at the start"

# The first move goes to the blank (cell 9), then up the right column and over to Shuffle.
act right
act up
act stick-up
act right
act click
eventually boards_differ || fail "Shuffle did not scramble the play board"
act down
act other-click
eventually printed_board || fail "Solve printed no board"
boards_now && cp "$work/play.png" "$work/solved.png"
act down
act down
act click
eventually play_board_changed_from "$work/solved.png" || fail "Step played no move"
act up
act click
eventually boards_agree || fail "Play did not reach the goal"

# From Play to the play board's middle row, down to the blank, left to tile 8: it slides into
# the blank, and back again, which reaches the goal by hand.
act left
act down
act left
act click
eventually boards_differ || fail "tile 8 did not slide"
act right
act click
eventually victory_shown || fail "no victory screen after the goal was reached by hand"
# The keys and buttons that played were the pointer's: none is left to end the victory screen.
sleep 1
victory_shown || fail "the victory screen ended by itself"
act end-victory
eventually grid_white || fail "the victory screen did not end on a key"

# Up the right column to the close box: exit code 0.
act up
act up
act up
act click
await_exit "$game_pid" || fail "the close box did not end the game"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close box, expected 0"

echo "play without a mouse ($mode): all checks passed"
