#!/usr/bin/env bash
# The game on Wayland, natively: Debian's weston nested in Xvfb (its X11 backend, the kiosk
# shell, which gives the game's window the whole 1280x960 output, twice the display). The window
# shows the main screen exactly as the headless machine paints it, a click slides a tile as
# there, the close box ends the game with exit code 0, and nothing reaches standard error. The
# window's app id, as weston's dump of the protocol shows it, names the menu entry. On a
# compositor that offers no input seat (weston's headless backend) the game ends as it does
# without a display, with one line that says why.
#
# Usage: wayland_test.sh <eightpuzzle> <run_script> <game directory> <menu entry name>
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
# Weston's socket appears as it is bound, a moment before it listens: a client connecting in
# between is refused, and the game takes a refusal for no compositor at all (on a busy machine
# the game without a seat then opened a window no input reaches, and waited). The socket is
# ready once it takes a connection.
socket_ready() {
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' \
    "$XDG_RUNTIME_DIR/$1" 2>/dev/null
}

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
# In the background, so that a game which never ends fails the test with what it wrote.
(cd "$game_dir" && WAYLAND_DISPLAY=seatless SDL_VIDEODRIVER=wayland exec "$game") \
  >"$work/seatless_game.out" 2>"$work/seatless_game.err" &
own $!
await_exit $! || fail "no seat: the game did not end"
[[ $exit_code == 1 ]] || fail "no seat: exit code $exit_code, expected 1"
expected="eightpuzzle: no display: the Wayland compositor offers no input seat"$'\n'
expected+="BGI Error: Graphics not initialized (use InitGraph)"
[[ $(tr -d '\r' <"$work/seatless_game.err") == "$expected" ]] ||
  fail "no seat: standard error '$(cat "$work/seatless_game.err")', expected '$expected'"

# --- Weston in a window of the X server, the game in it. Weston's log, on its standard error,
# carries its dump of every request a client makes; its socket's name keeps its logs apart from
# the game's.
start_x_server
start_weston x11-backend.so desktop --shell=kiosk-shell.so --width=1280 --height=960 \
  --logger-scopes=log,proto
weston_window() {
  window=$(xwininfo -root -tree |
    awk '/"Weston Compositor/ && !found {found = $1} END {print found}')
  [[ -n $window ]]
}
eventually weston_window || fail "weston's window did not appear"
scale=2

(cd "$game_dir" && WAYLAND_DISPLAY=desktop SDL_VIDEODRIVER=wayland exec "$game") \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
own "$game_pid"
xdotool mousemove --window "$window" $((320 * scale)) $((420 * scale))
eventually window_shows "$start" ||
  fail "the main screen shows '$(display_pixels_in_window "${points[@]}")', expected '$start'"
# The app id the window was given last, as a dump line shows it: xdg_toplevel@N.set_app_id("...").
last_app_id=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$work/desktop.err" | tail -n 1)
[[ $last_app_id == *".set_app_id(\"$app_id\")" ]] ||
  fail "the window's app id: '$last_app_id', expected $app_id"
xdotool mousemove --window "$window" $((140 * scale + 1)) $((250 * scale + 1)) click 1
eventually window_shows "$slid" ||
  fail "after the click: '$(display_pixels_in_window "${points[@]}")', expected '$slid'"
close_game
[[ ! -s $work/game.err ]] || fail "standard error: $(cat "$work/game.err")"

echo "Wayland test: all checks passed"
