#!/usr/bin/env bash
# The game where most Wayland users run it: as an X client of Xwayland, which SDL picks first.
# Debian's weston, nested in Xvfb, runs its desktop shell and its Xwayland; the game starts with
# both displays in its environment, as on a Wayland desktop, and its window is found on
# Xwayland's X display. Each game shows its main screen in weston's output exactly as the
# headless machine paints it, and ends by the close weston sends when its title bar's close
# button is clicked, with exit code 0 and nothing on standard error.
#
# That close is a WM_DELETE_WINDOW message to the window through Xwayland; the test sends the
# same message itself. A click on weston's button gets there too, but pointer input faked on
# the outer X server does not reach Xwayland dependably: with westons side by side on a loaded
# machine, Xwayland now and then never sees the pointer arrive, moved again or not. The fault
# this guards against lies in how the game takes the message, not in who sends it.
#
# Several players side by side, each with its own Xvfb and weston, as the fault this guards
# against (a wake-up racing the window's end) shows on a busy machine.
#
# Usage: xwayland_test.sh <eightpuzzle> <run_script> <close_window> <game directory> [players]
#   [ends each] [busy loops]
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
run_script=$(realpath "$2")
close_window=$(realpath "$3")
game_dir=$(realpath "$4")
players=${5:-3}
ends_each=${6:-8}
busy_loops=${7:-4}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x_session.sh"

# Inside cells 8 and 9 of the play board, a tile of the goal board and the title bar, none
# near the middle of the screen, where Xwayland's pointer rests and the game draws its own.
points=(120,230 100,210 180,230 160,210 400,230 60,110)
cat >"$work/reference.script" <<SCRIPT
wait 100
screenshot $work/start.png
click 540 48
SCRIPT
"$run_script" -C "$game_dir" "$work/reference.script" \
  >"$work/reference.out" 2>"$work/reference.err" || fail "the headless reference run failed"
start=$(image_pixels "$work/start.png" "${points[@]}")

on_xwayland() { DISPLAY=$xwayland_display "$@"; }

# Starts weston, its Xwayland and its window on this player's own X server; sets
# $xwayland_display and $weston, weston's window there.
start_weston() {
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
  start_x_server
  # Room for the doubled display, weston's title bar and its panel.
  weston --backend=x11-backend.so --socket=desktop --idle-time=0 --xwayland \
    --width=1400 --height=1100 >"$work/weston.out" 2>"$work/weston.err" &
  own $!
  eventually xwayland_display_known || fail "weston did not start its Xwayland"
  eventually weston_window || fail "weston's window did not appear"
}
# Weston takes the first free X display and says which in its log.
xwayland_display_known() {
  xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
    "$work/weston.err" | head -n 1)
  [[ -n $xwayland_display && -S $XDG_RUNTIME_DIR/desktop ]]
}
weston_window() {
  weston=$(xwininfo -root -tree |
    awk '/"Weston Compositor/ && !found {found = $1} END {print found}')
  [[ -n $weston ]]
}

# Where weston shows the game's window: its place on Xwayland's screen, which weston keeps
# the same as its place in the output. Sets $left $top $scale.
window_place() {
  local geometry
  geometry=$(on_xwayland xwininfo -id "$window") || return 1
  left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  scale=$(($(awk '/Width:/ {print $2}' <<<"$geometry") / 640))
}

# The colours of display points "x,y"... as weston's output shows them.
output_pixels() {
  local output_points=() point
  for point in "$@"; do
    output_points+=("$((left + ${point%,*} * scale + scale / 2)),\
$((top + ${point#*,} * scale + scale / 2))")
  done
  "$window_picture" "$weston" pixels "${output_points[@]}"
}
shows_main_screen() { window_place && [[ $(output_pixels "${points[@]}") == "$start" ]]; }

# One player: its own weston, $ends_each games, one report line per end.
play() {
  source "$here/x_session.sh"
  start_weston
  local end
  for ((end = 1; end <= ends_each; end++)); do
    # No SDL_VIDEODRIVER: SDL's own choice, with WAYLAND_DISPLAY there too.
    (cd "$game_dir" && DISPLAY=$xwayland_display WAYLAND_DISPLAY=desktop exec "$game") \
      >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    own "$game_pid"
    on_xwayland await_window "$game_pid"
    eventually shows_main_screen ||
      fail "game $end: the output shows '$(output_pixels "${points[@]}")', expected '$start'"
    on_xwayland "$close_window" "$window" || fail "game $end: the close was not sent"
    await_exit "$game_pid" || fail "game $end: the close did not end it"
    report_end "$end"
  done
}

load_machine "$busy_loops"
play_side_by_side "$players" "$ends_each"
echo "XWayland test: every end by the window's close clean"
