#!/usr/bin/env bash
# The game where most Wayland users run it: as an X client of Xwayland, which SDL picks first.
# Debian's weston, nested in Xvfb, runs its desktop shell and its Xwayland; the game starts with
# both displays in its environment, as on a Wayland desktop, and its window is found on
# Xwayland's X display. Each game shows its main screen in weston's output exactly as the
# headless machine paints it, and ends by the close weston sends when its title bar's close
# button is clicked, with exit code 0 and nothing on standard error.
#
# That close is a WM_DELETE_WINDOW message to the window through Xwayland; the test sends the
# same message itself. A click on weston's button would be the longer way to it, but pointer
# input faked on the outer X server does not reach Xwayland's windows dependably (Xwayland's
# pointer stays put while weston's moves), and the fault this guards against lies in how the
# game takes the message, not in who sends it.
#
# Usage: xwayland_test.sh <eightpuzzle> <run_script> <close_window> <game directory> [ends]
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
run_script=$(realpath "$2")
close_window=$(realpath "$3")
game_dir=$(realpath "$4")
ends=${5:-6}
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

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

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
start_x_server
# Room for the doubled display, weston's title bar and its panel.
weston --backend=x11-backend.so --socket=desktop --idle-time=0 --xwayland \
  --width=1400 --height=1100 >"$work/weston.out" 2>"$work/weston.err" &
own $!
# Weston takes the first free X display and says which in its log.
xwayland_display_known() {
  xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
    "$work/weston.err" | head -n 1)
  [[ -n $xwayland_display && -S $XDG_RUNTIME_DIR/desktop ]]
}
eventually xwayland_display_known || fail "weston did not start its Xwayland"
weston_window() {
  weston=$(xwininfo -root -tree |
    awk '/"Weston Compositor/ && !found {found = $1} END {print found}')
  [[ -n $weston ]]
}
eventually weston_window || fail "weston's window did not appear"

on_xwayland() { DISPLAY=$xwayland_display "$@"; }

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
  import -window "$weston" "$work/output.png" 2>/dev/null &&
    image_pixels "$work/output.png" "${output_points[@]}"
}
shows_main_screen() { window_place && [[ $(output_pixels "${points[@]}") == "$start" ]]; }

unclean=0
for ((end = 1; end <= ends; end++)); do
  # No SDL_VIDEODRIVER: SDL's own choice, with WAYLAND_DISPLAY there too.
  (cd "$game_dir" && DISPLAY=$xwayland_display WAYLAND_DISPLAY=desktop exec "$game") \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  own "$game_pid"
  on_xwayland await_window
  eventually shows_main_screen ||
    fail "game $end: the output shows '$(output_pixels "${points[@]}")', expected '$start'"
  on_xwayland "$close_window" "$window" || fail "game $end: the close was not sent"
  await_exit "$game_pid" || fail "game $end: the close did not end it"
  if [[ $exit_code != 0 || -s $work/game.err ]]; then
    echo "end $end: exit code $exit_code, standard error: $(head -c 300 "$work/game.err")"
    unclean=$((unclean + 1))
  fi
done
((unclean == 0)) || fail "$unclean of $ends ends by the window's close were not clean"
echo "XWayland test: $ends ends by the window's close, all clean"
