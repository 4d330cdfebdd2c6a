#!/usr/bin/env bash
# A whole game without a mouse in the real window under Xvfb: by the keyboard alone (arrows,
# Enter, Space) or by a virtual gamepad alone (d-pad, left stick, A, B). Shuffle, Solve, Step,
# Play, a slide and back to reach the goal by hand, the victory screen ended by a key or button,
# the main screen again, a goal board tile slid, a mouse movement taking over, and the close box.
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
      other-click) xdotool keydown space sleep 1.2 keyup space ;;
      # Held for a while, the keyboard repeats these: the repeats click nothing, neither again
      # nor on the main screen that follows the victory screen.
      end-victory) xdotool keydown Return sleep 1.2 keyup Return ;;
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
# A fresh screenshot of the window. A window gone would leave `import` waiting for ever: a game
# that ended (a click that went to the close box) fails the test at once.
screenshot() {
  ! process_ended "$game_pid" || fail "the game ended"
  import -window "$window" "$work/screenshot.png" 2>/dev/null
}
boards_now() {
  screenshot || return 1
  board_picture 30 "$work/play.png" && board_picture 360 "$work/goal.png"
}
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# The picture inside the grid lines of cell $2 of the board whose left edge is $1, in file $3.
cell_picture() {
  local side=$((59 * scale)) x=$(($1 + 60 * (($2 - 1) % 3) + 1)) y=$((81 + 60 * (($2 - 1) / 3)))
  convert "$work/screenshot.png" -crop "${side}x${side}+$((x * scale))+$((y * scale))" +repage "$3"
}
# How many pixels of goal cell $1 differ from play cell $2 in the latest screenshot.
goal_cell_differs_from_play_cell() {
  cell_picture 360 "$1" "$work/goal_cell.png" && cell_picture 30 "$2" "$work/play_cell.png" &&
    differing_pixels "$work/goal_cell.png" "$work/play_cell.png"
}
# Whether each goal cell of the pairs "goal:play"... shows what its play cell shows.
goal_cells_show() {
  screenshot || return 1
  local pair
  for pair in "$@"; do
    [[ $(goal_cell_differs_from_play_cell "${pair%:*}" "${pair#*:}") == 0 ]] || return 1
  done
}
# Whether something is drawn over goal cell $1 that play cell $2, the same tile, lacks.
goal_cell_covered() {
  screenshot && [[ $(goal_cell_differs_from_play_cell "$1" "$2") != 0 ]]
}
has_size() { [[ $(window_size) == "$1" ]]; }
window_mapped() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
window_unmapped() { xwininfo -id "$window" | grep -q 'Map State: IsUnMapped'; }
boards_agree() { boards_now && [[ $(differing_pixels "$work/play.png" "$work/goal.png") == 0 ]]; }
boards_differ() { boards_now && [[ $(differing_pixels "$work/play.png" "$work/goal.png") != 0 ]]; }
# The top left quarter of cell 9 of both boards on the main screen (its grid white in the same
# screenshot), where the pointer never lies while it stands on a target: whether the play
# board's differs from the goal board's.
cell_9_corner_differs() {
  local side=$((29 * scale)) board
  screenshot || return 1
  [[ $(image_pixels "$work/screenshot.png" "$((30 * scale)),$((170 * scale))" \
    "$((120 * scale)),$((80 * scale))") == "FFFFFF FFFFFF" ]] || return 1
  for board in 30 360; do
    convert "$work/screenshot.png" \
      -crop "${side}x${side}+$(((board + 121) * scale))+$((201 * scale))" +repage \
      "$work/corner$board.png"
  done
  [[ $(differing_pixels "$work/corner30.png" "$work/corner360.png") != 0 ]]
}
# Where the goal's picture "final .bmp" shows, (250, 400)-(350, 440) on the display, from the
# latest screenshot, in file $1.
final_area() {
  convert "$work/screenshot.png" -crop "$((101 * scale))x$((41 * scale))+$((250 * scale))+$((400 * scale))" \
    +repage "$1"
}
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
final_area "$work/final_at_start.png"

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
# Each search prints the board as three lines: one search, however long Space was held. A click
# by a repeat would have been queued before the key went up; the search it started is short.
sleep 0.5
[[ $mode == pad || $(tr -cd '\n' <"$work/game.out" | wc -c) == 3 ]] ||
  fail "a held Space searched more than once: '$(cat -A "$work/game.out")'"
boards_now && cp "$work/play.png" "$work/solved.png"
act down
act down
act click
eventually play_board_changed_from "$work/solved.png" || fail "Step played no move"
act up
act click
eventually boards_agree || fail "Play did not reach the goal"

# From Play to the play board's middle row, down to the blank, left to tile 8: it slides into
# the blank, and back again, which reaches the goal by hand. The pointer lies on the play board
# now, which so differs from the goal board whatever the tiles do; the slide is seen in the
# blank cell. A click on a tile that cannot slide would reach the goal at once.
act left
act down
act left
act click
eventually cell_9_corner_differs || fail "tile 8 did not slide"
act right
act click
eventually victory_shown || fail "no victory screen after the goal was reached by hand"
# The keys and buttons that played were the pointer's: none is left to end the victory screen.
sleep 1
victory_shown || fail "the victory screen ended by itself"
act end-victory
eventually grid_white || fail "the victory screen did not end on a key"
# A click would have counted a step on the ordered board, which reaches the goal: its picture.
screenshot
final_area "$work/final_now.png"
[[ $(differing_pixels "$work/final_at_start.png" "$work/final_now.png") == 0 ]] ||
  fail "the key that ended the victory screen clicked on the main screen"

# The goal board by the same moves: from the play board's bottom row over the last button to the
# goal board, down and right to tile 8, which slides into the goal's blank. One up takes the
# pointer off both cells: tile 8 shows in goal cell 9, the blank in cell 8.
act right
act right
act down
act right
act click
act up
eventually goal_cells_show 9:8 8:9 || fail "goal tile 8 did not slide"

# A mouse movement takes over: the pointer goes where the mouse went, onto goal cell 9, and a
# click there slides tile 8 back.
xdotool mousemove --window "$window" $((510 * scale + scale / 2)) $((230 * scale + scale / 2))
eventually goal_cell_covered 9 8 || fail "the pointer did not go where the mouse went"
act click
eventually goal_cells_show 8:8 || fail "a click after the mouse movement did not act there"

# From goal cell 9 up the goal board's right column to the close box: exit code 0. Full screen
# on and off, a resize and the window minimised and mapped again in between: the window changes
# under the still X cursor, which lies on goal cell 9, and the motion made up for that is no
# player's, so the pointer stays on the close box.
act up
act up
act up
fullscreen_size=$(xdotool getdisplaygeometry | tr ' ' x)
window_size_before=$(window_size)
xdotool key F11
eventually has_size "$fullscreen_size" || fail "F11 did not make the window fill the screen"
xdotool key F11
eventually has_size "$window_size_before" || fail "F11 did not bring the window back"
xdotool windowsize "$window" 1000 800
eventually has_size 1000x800 || fail "the window did not take the size 1000x800"
xdotool windowminimize "$window"
eventually window_unmapped || fail "the window was not minimised"
xdotool windowactivate "$window"
eventually window_mapped || fail "the window was not mapped again"
await_focus
act click
await_exit "$game_pid" || fail "the close box did not end the game"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close box, expected 0"

echo "play without a mouse ($mode): all checks passed"
