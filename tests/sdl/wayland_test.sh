#!/usr/bin/env bash
# The game on Wayland, natively: Debian's weston nested in Xvfb (its X11 backend, the kiosk
# shell, which gives the game's window the whole 1280x960 output, twice the display). The window
# shows the main screen exactly as the headless machine paints it, a click slides a tile as
# there, the close box ends the game with exit code 0, and nothing reaches standard error; the
# window's app id is the one its menu entry names. On a compositor that offers no input seat
# (weston's headless backend) the game ends as it does without a display, with one line that
# says why.
#
# Usage: wayland_test.sh <eightpuzzle> <run_script> <game directory> <app id>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
run_script=$(realpath "$2")
game_dir=$(realpath "$3")
app_id=$4
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Inside cells 8 and 9 of the play board and a tile that stays (cell 1), none where the pointer
# is drawn after its click at (140, 250).
points=(120,230 100,210 180,230 160,210 200,245 60,110)
window_shows() { [[ $(display_pixels_in_window "${points[@]}") == "$1" ]]; }

cat >"$work/reference.script" <<SCRIPT
wait 100
screenshot $work/start.png
click 140 250
wait 100
screenshot $work/slid.png
click 540 48
SCRIPT
"$run_script" -C "$game_dir" "$work/reference.script" \
  >"$work/reference.out" 2>"$work/reference.err" || fail "the headless reference run failed"
start=$(image_pixels "$work/start.png" "${points[@]}")
slid=$(image_pixels "$work/slid.png" "${points[@]}")

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
socket_ready() { [[ -S $XDG_RUNTIME_DIR/$1 ]]; }

# Weston with backend $1 and more options, its socket named $2.
start_weston() {
  local backend=$1 socket=$2
  shift 2
  weston --backend="$backend" --socket="$socket" --idle-time=0 "$@" \
    >"$work/$socket.out" 2>"$work/$socket.err" &
  own $!
  eventually socket_ready "$socket" || fail "weston ($backend) did not start"
}

# --- No input seat: the clean way out of having no display.
start_weston headless-backend.so seatless
status=0
(cd "$game_dir" && WAYLAND_DISPLAY=seatless SDL_VIDEODRIVER=wayland exec "$game") \
  >"$work/seatless_game.out" 2>"$work/seatless_game.err" || status=$?
[[ $status == 1 ]] || fail "no seat: exit code $status, expected 1"
expected="eightpuzzle: no display: the Wayland compositor offers no input seat"$'\n'
expected+="BGI Error: Graphics not initialized (use InitGraph)"
[[ $(tr -d '\r' <"$work/seatless_game.err") == "$expected" ]] ||
  fail "no seat: standard error '$(cat "$work/seatless_game.err")', expected '$expected'"

# --- Weston in a window of the X server, the game in it.
start_x_server
start_weston x11-backend.so game --shell=kiosk-shell.so --width=1280 --height=960
weston_window() {
  window=$(xwininfo -root -tree |
    awk '/"Weston Compositor/ && !found {found = $1} END {print found}')
  [[ -n $window ]]
}
eventually weston_window || fail "weston's window did not appear"
scale=2

(cd "$game_dir" && WAYLAND_DISPLAY=game SDL_VIDEODRIVER=wayland exec "$game") \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
xdotool mousemove --window "$window" $((320 * scale)) $((420 * scale))
eventually window_shows "$start" ||
  fail "the main screen shows '$(display_pixels_in_window "${points[@]}")', expected '$start'"
xdotool mousemove --window "$window" $((140 * scale + 1)) $((250 * scale + 1)) click 1
eventually window_shows "$slid" ||
  fail "after the click: '$(display_pixels_in_window "${points[@]}")', expected '$slid'"
close_game
[[ ! -s $work/game.err ]] || fail "standard error: $(cat "$work/game.err")"

# --- The identity the window gives the compositor, its app id, is that of the game's menu entry:
# a second game, its messages to the compositor logged on standard error.
xdotool mousemove --window "$window" $((320 * scale)) $((420 * scale))
(cd "$game_dir" && WAYLAND_DISPLAY=game SDL_VIDEODRIVER=wayland WAYLAND_DEBUG=client exec "$game") \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
eventually window_shows "$start" || fail "the second game's window shows no main screen"
close_game
app_ids=$(grep -o 'set_app_id("[^"]*")' "$work/game.err" | sort -u)
[[ $app_ids == "set_app_id(\"$app_id\")" ]] || fail "app id: '$app_ids', expected $app_id"

echo "Wayland test: all checks passed"
