#!/usr/bin/env bash
# The game itself in a real window under Xvfb: started from its directory of pictures, a click
# on a tile slides it as the headless machine shows the same click, and the close box ends the
# game with exit code 0. Under openbox, a click on the game while another window has the focus
# counts as a click too; and started where the victory picture is missing, the game reaching its
# goal ends by the runtime's error report: the exit code and standard error are those of the
# headless machine, the report and nothing else. So it is with standard output a pipe whose
# reader has gone: the board Solve prints cannot be written. A window unmapped and mapped again,
# minimised and restored, or on a workspace switched away and back shows the game's screen again.
#
# The window carries the name of the game's menu entry as its class and shows the game's painted
# icon.
#
# Usage: game_window_test.sh <eightpuzzle> <run_script> <game directory> <menu entry name>
#          <painted 64x64 icon>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
run_script=$(realpath "$2")
game_dir=$(realpath "$3")
app_id=$4
icon=$5
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# The places of the display to compare: inside cells 8 and 9 of the play board, and a tile that
# does not move (cell 1); none lies where the pointer is drawn after its click at (140, 250),
# down and right of its tip.
points=(120,230 100,210 180,230 160,210 200,245 60,110)

# The colours (RRGGBB) of the display pixels $points in a 640x480 PNG.
display_colours() { image_pixels "$1" "${points[@]}"; }

# The same display pixels as the window shows them.
window_colours() { display_pixels_in_window "${points[@]}"; }
window_shows() { [[ $(window_colours) == "$1" ]]; }

# Waits for the main screen, the pointer kept off the compared places: it is drawn over the
# display.
await_main_screen() {
  xdotool mousemove --window "$window" $((320 * scale)) $((420 * scale))
  eventually window_shows "$start" || fail "the main screen shows '$(window_colours)', expected '$start'"
}

# The reference run's click. The pointer stays where it clicked: the game tests the place the
# pointer is at when it polls.
click_tile() {
  xdotool mousemove --window "$window" $((140 * scale + scale / 2)) $((250 * scale + scale / 2)) click 1
}

# What the display shows after the click, from the headless machine.
cat >"$work/reference.script" <<SCRIPT
click 140 250
wait 100
screenshot $work/slid.png
click 540 48
SCRIPT
cat >"$work/start.script" <<SCRIPT
wait 100
screenshot $work/start.png
click 540 48
SCRIPT
"$run_script" -C "$game_dir" "$work/reference.script" >"$work/reference.out" 2>"$work/reference.err" ||
  fail "the headless reference run failed"
"$run_script" -C "$game_dir" "$work/start.script" >"$work/start.out" 2>"$work/start.err" ||
  fail "the headless start run failed"
start=$(display_colours "$work/start.png")
slid=$(display_colours "$work/slid.png")
[[ $start != "$slid" ]] || fail "the reference click changed nothing"

start_x_server

# The game reads its pictures from the current directory.
start_game_in "$game_dir" "$game"

[[ $(xprop -id "$window" WM_CLASS) == "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ]] ||
  fail "the window's class: $(xprop -id "$window" WM_CLASS), expected $app_id"
# The icon as the window offers it (width, height, then AARRGGBB pixels row by row), and the
# painted picture's pixels in the same form.
window_icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
  sed 's/^_NET_WM_ICON = //' | tr ',' '\n' | awk 'NR <= 2 {print $1; next} {printf "%08X\n", $1}')
painted_icon=$("$window_picture" "$icon" icon)
[[ $window_icon == "$painted_icon" ]] ||
  fail "the window's icon is not the painted one: $(head -c 100 <<<"$window_icon")"

await_main_screen
click_tile
eventually window_shows "$slid" || fail "after the click the window shows '$(window_colours)', expected '$slid'"

close_game

# --- Under a window manager, a click on the game while another window has the keyboard focus
# brings the game to the front and is a click on the game as well.
start_window_manager
start_game_in "$game_dir" "$game"
await_main_screen
xmessage -title 'another window' 'another window' >"$work/xmessage.out" 2>"$work/xmessage.err" &
own $!
other_has_focus() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == 'another window' ]]; }
eventually other_has_focus || fail "another window never got the keyboard focus"
click_tile
eventually window_shows "$slid" ||
  fail "after the click that brought the focus the window shows '$(window_colours)', expected '$slid'"
has_focus || fail "the click did not give the game the keyboard focus"

# --- The window system lets the window's pixels go when it is unmapped and mapped again,
# minimised and restored, or left on a workspace switched away from and back: each time the
# game's screen comes back as it was.
map_state() { xwininfo -id "$window" | awk '/Map State:/ {print $3}'; }
unmapped() { [[ $(map_state) == IsUnMapped ]]; }
shown_again() {
  eventually window_shows "$slid" ||
    fail "$1: the window shows '$(window_colours)', expected '$slid'"
}
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
shown_again "unmapped and mapped again"
xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window"
shown_again "minimised and restored"
xdotool set_desktop 1
eventually unmapped || fail "the window stayed mapped on another workspace"
xdotool set_desktop 0
shown_again "its workspace switched away and back"
close_game

# --- The runtime's error report ends the game in the window as on the headless machine: in an
# empty directory, as everywhere, the play board starts at the goal board; a click on it counts
# a step at the goal, the victory screen follows, and its picture is not there (Runtime error 2,
# file not found).
mkdir "$work/empty"
cat >"$work/error.script" <<SCRIPT
click 60 110
wait 5000
SCRIPT
status=0
"$run_script" -C "$work/empty" "$work/error.script" >"$work/error_reference.out" \
  2>"$work/error_reference.err" || status=$?
[[ $status == 2 ]] || fail "the headless run ended with exit code $status, expected 2"
grep -q '^Runtime error 002 at ' "$work/error_reference.err" ||
  fail "the headless run gave no report of runtime error 2"

# The game ($game_pid) ends as the headless run of case $1 did: with its exit code ($status) and
# the standard error it wrote ($2).
ends_as_the_headless_run() {
  await_exit "$game_pid" || fail "$1 did not end the game"
  [[ $exit_code == "$status" ]] || fail "$1: exit code $exit_code, expected $status"
  cmp -s "$work/game.err" "$2" ||
    fail "$1: standard error '$(cat -A "$work/game.err")', expected '$(cat -A "$2")'"
}

start_game_in "$work/empty" "$game"
xdotool mousemove --window "$window" $((60 * scale + scale / 2)) $((110 * scale + scale / 2)) click 1
ends_as_the_headless_run "the runtime error" "$work/error_reference.err"

# --- Standard output a pipe nobody reads any more (`eightpuzzle | head -1` once head has gone):
# the board that Solve prints cannot be written, and the game ends by runtime error 101 in the
# window as on the headless machine, not silently by SIGPIPE.
mkfifo "$work/closed_pipe"
# Opened for reading and writing, the FIFO needs no other end to open; once that is closed, the
# writing end is the only one left.
exec {pipe_reader}<>"$work/closed_pipe" {closed_stdout}>"$work/closed_pipe" {pipe_reader}<&-
cat >"$work/solve.script" <<SCRIPT
click 285 125
wait 1000
SCRIPT
status=0
"$run_script" -C "$game_dir" "$work/solve.script" >&"$closed_stdout" \
  2>"$work/pipe_reference.err" || status=$?
[[ $status == 101 ]] || fail "the headless run into a closed pipe ended with exit code $status, expected 101"
grep -q '^Runtime error 101 at ' "$work/pipe_reference.err" ||
  fail "the headless run into a closed pipe gave no report of runtime error 101"

(cd "$game_dir" && exec "$game") >&"$closed_stdout" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
exec {closed_stdout}>&-
await_window "$game_pid"
xdotool mousemove --window "$window" $((285 * scale + scale / 2)) $((125 * scale + scale / 2)) click 1
ends_as_the_headless_run "the closed pipe" "$work/pipe_reference.err"

echo "game window test: all checks passed"
