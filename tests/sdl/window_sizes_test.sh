#!/usr/bin/env bash
# The game in a real window under Xvfb at one window size: the display keeps its 4:3 shape and
# fills the window's smaller dimension, and a click on the middle of each cell of the play board
# slides the tile the headless machine slides for the same click. At 480x360 the window shows an
# area-averaged reduction of the display, so the caption keeps every letter.
#
# Usage: window_sizes_test.sh <eightpuzzle> <run_script> <game directory> <width>x<height>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
run_script=$(realpath "$2")
game_dir=$(realpath "$3")
size=$4
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# A walk of the blank from cell 9 back to it through every cell; the board never comes back to
# the order that would end the game.
tour=(6 3 2 5 8 7 4 1 2 5 6 9)
# The play board (display pixels) and the middle of its cells.
board_crop=181x181+30+80
cell_x() { echo $((60 + ($1 - 1) % 3 * 60)); }
cell_y() { echo $((110 + ($1 - 1) / 3 * 60)); }

# Mean absolute difference, 0 to 1, that a board may show against the headless one. Scaled
# back to 640x480 the window's picture matches exactly at whole scales and blurs the tiles'
# edges in between (up to 0.026 at 900x600, 0.037 at 480x360); a board one slide off differs
# in two whole cells (0.069 at least).
board_bound=0.05
# At 480x360, against window_picture's own area-averaged reduction of the display: both average
# the same areas, so only rounding may differ (0.0004 for the whole picture, 0.001 for the
# caption). Skipping rows and columns gives 0.026 and 0.074, a bilinear reduction 0.0042 and
# 0.013.
picture_bound=0.002
caption_bound=0.004

# --- What the display shows before and after each click, from the headless machine.
{
  echo "wait 100"
  echo "screenshot $work/reference_0.png"
  step=0
  for cell in "${tour[@]}"; do
    step=$((step + 1))
    echo "click $(cell_x "$cell") $(cell_y "$cell")"
    echo "wait 100"
    echo "screenshot $work/reference_$step.png"
  done
  echo "click 540 48"
} >"$work/reference.script"
"$run_script" -C "$game_dir" "$work/reference.script" >"$work/reference.out" 2>"$work/reference.err" ||
  fail "the headless reference run failed"

screenshot() { "$window_picture" "$window" save "$work/screenshot.png"; }

# The mean absolute difference, 0 to 1, between the window's play board, scaled back to the
# display's size, and reference picture $1; the pointer's place, its tip at display ($2, $3),
# is left out.
board_difference() {
  local reference=$1 mask="13x19+$2+$3"
  "$window_picture" "$reference" black "$mask" crop "$board_crop" save "$work/reference_board.png"
  "$window_picture" "$window" crop "${vw}x${vh}+${vx}+${vy}" scale 640x480 \
    black "$mask" crop "$board_crop" mean-difference "$work/reference_board.png"
}
below() { awk -v value="$1" -v bound="$2" 'BEGIN {exit !(value != "" && value < bound)}'; }
board_matches() { below "$(board_difference "$@")" "$board_bound"; }

# The bounding box of what is not black in the window's picture: "width height x y".
content_box() {
  screenshot && "$window_picture" "$work/screenshot.png" content-box
}

# The main screen leaves its outermost display pixels black: its content runs from display
# pixel 1 to 638 across and 1 to 478 down. Blending may widen each side by a pixel.
check_rectangle() {
  local size=$1 width height x y right bottom
  read -r width height x y < <(content_box)
  right=$((x + width)) bottom=$((y + height))
  local want_x=$((vx + vw / 640)) want_y=$((vy + vh / 480))
  local want_right=$((vx + vw * 639 / 640)) want_bottom=$((vy + vh * 479 / 480))
  local edge
  for edge in "$x $want_x" "$y $want_y" "$right $want_right" "$bottom $want_bottom"; do
    read -r got want <<<"$edge"
    ((got - want <= 2 && want - got <= 2)) ||
      fail "$size: the picture spans ${width}x${height} at ($x, $y), expected the display at ${vw}x${vh} at ($vx, $vy)"
  done
}

start_x_server

(cd "$game_dir" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
await_window "$game_pid"

has_size() { [[ $(window_size) == "$1" ]]; }
width=${size%x*} height=${size#*x}
xdotool windowsize "$window" "$width" "$height"
eventually has_size "$size" || fail "the window did not take the size $size"
expected_viewport "$width" "$height"
# The pointer on the display's last pixel, where almost nothing of it shows.
xdotool mousemove --window "$window" "$(window_x 639)" "$(window_y 479)"
eventually board_matches "$work/reference_0.png" 639 479 ||
  fail "$size: the board shows a difference of $(board_difference "$work/reference_0.png" 639 479)"
check_rectangle "$size"

if [[ $size == 480x360 ]]; then
  "$window_picture" "$work/reference_0.png" scale 480x360 save "$work/reduced.png"
  "$window_picture" "$work/screenshot.png" crop 480x360+0+0 save "$work/window.png"
  whole=$("$window_picture" "$work/window.png" mean-difference "$work/reduced.png")
  # The caption of the main screen's frame, display rows 40 to 60.
  "$window_picture" "$work/reduced.png" crop 480x16+0+30 save "$work/reduced_caption.png"
  caption=$("$window_picture" "$work/window.png" crop 480x16+0+30 \
    mean-difference "$work/reduced_caption.png")
  echo "480x360 against an area-averaged reduction: whole picture $whole, caption $caption"
  below "$whole" "$picture_bound" || fail "480x360: the picture differs by $whole from the reduction"
  below "$caption" "$caption_bound" || fail "480x360: the caption differs by $caption from the reduction"
fi

step=0
for cell in "${tour[@]}"; do
  step=$((step + 1))
  x=$(cell_x "$cell") y=$(cell_y "$cell")
  xdotool mousemove --window "$window" "$(window_x "$x")" "$(window_y "$y")" click 1
  eventually board_matches "$work/reference_$step.png" "$x" "$y" ||
    fail "$size: after the click on cell $cell the board differs by $(board_difference "$work/reference_$step.png" "$x" "$y")"
done

xdotool mousemove --window "$window" "$(window_x 540)" "$(window_y 48)" click 1
await_exit "$game_pid" || fail "the close box did not end the game"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close box, expected 0"

echo "window sizes test ($size): all checks passed"
