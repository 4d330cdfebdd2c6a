# shellcheck shell=bash
# Sourced (after `set -euo pipefail`) by the scripts that run the desktop window for real: a work
# directory $work and an X server of their own, the processes they start ended and the directory
# removed at exit, waits that only guard against a hang, and the window's pixels.
#
# The scripts start their programs with `command >"$work/<name>.out" 2>"$work/<name>.err" &` and
# `own $!`; `fail` shows those logs.

source "$(dirname "${BASH_SOURCE[0]}")/../work_directory.sh"
owned_pids=()

# Ends what is still running, the newest first (the program before the window manager before
# the X server), and removes the work directory.
end_session() {
  local i
  for ((i = ${#owned_pids[@]} - 1; i >= 0; i--)); do
    kill "${owned_pids[i]}" 2>/dev/null || true
  done
  remove_work_directory
}
trap end_session EXIT

# Registers background process $1 to be ended at exit.
own() { owned_pids+=("$1"); }

fail() {
  echo "FAILED: $*" >&2
  local log
  for log in "$work"/*.out "$work"/*.err; do
    [[ -s $log ]] || continue
    echo "--- $log" >&2
    # On its way to a free display Xvfb reports each one it finds taken ("server already
    # running"): that is no fault, and it would hide the server's real complaints.
    grep -v -e 'server already running' -e 'SocketCreateListener() failed' "$log" >&2 || true
  done
  exit 1
}

# Polls `condition...` every $poll_seconds until it holds; gives up after $hang_guard_seconds.
# The guard is far beyond what a slow machine under the sanitizers needs, so only a hang reaches
# it, and it measures wall time, so slow conditions (a screenshot each) do not stretch it. It is
# well inside the tests' time limits (90 s at least), so a hang ends in a report of what hung.
poll_seconds=0.05
hang_guard_seconds=60
eventually() {
  local deadline=$((SECONDS + hang_guard_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_seconds"
  done
}

# Starts $1 busy loops, ended at exit: the machine loaded further, as a player's may be.
load_machine() {
  local i
  for ((i = 0; i < $1; i++)); do
    (while :; do :; done) &
    own $!
  done
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# After a game ended (await_exit): one line of a player's report, "end <$1>: clean" when it gave
# exit code $2 (0 unless given) and wrote nothing to standard error, or else the exit code and
# what it wrote there.
report_end() {
  if [[ $exit_code != "${2:-0}" || -s $work/game.err ]]; then
    echo "end $1: exit code $exit_code, standard error: $(head -c 300 "$work/game.err")"
  else
    echo "end $1: clean"
  fi
}

# Runs the caller's function `play` as $1 players side by side, each reporting its games with
# report_end, prints the count, and fails unless all $1 x $2 games ended and ended clean.
play_side_by_side() {
  local players=$1 ends_each=$2 pids=() pid p ends unclean
  for ((p = 1; p <= players; p++)); do
    play >"$work/player$p.out" 2>"$work/player$p.err" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
  ends=$(cat "$work"/player*.out | grep -c '^end ' || true)
  unclean=$(cat "$work"/player*.out | grep '^end ' | grep -vc ': clean$' || true)
  echo "$ends ends, $unclean unclean"
  if ((ends != players * ends_each)); then
    cat "$work"/player*.err >&2
    fail "only $ends of $((players * ends_each)) games ended"
  fi
  ((unclean == 0)) || fail "$unclean of $ends ends were not clean"
}

# Waits for owned process $1 to end and puts its exit code in $exit_code.
await_exit() {
  local pid=$1 i
  eventually process_ended "$pid" || return 1
  exit_code=0
  wait "$pid" || exit_code=$?
  # Off the list, so that whatever process gets the number next is never ended at exit.
  for i in "${!owned_pids[@]}"; do
    [[ ${owned_pids[i]} != "$pid" ]] || unset 'owned_pids[i]'
  done
  owned_pids=("${owned_pids[@]}")
}

# Starts an X server on a free display, with a screen that holds the 640x480 display twice over,
# and exports DISPLAY. Options: `--window-manager` starts openbox too, which full screen and the
# keyboard focus need; `--depth <bits>` gives the screen that many bits a pixel instead of 24.
start_x_server() {
  local display_fd window_manager=false depth=24
  while (($#)); do
    case $1 in
      --window-manager) window_manager=true ;;
      --depth) depth=$2 && shift ;;
      *) fail "start_x_server: unknown option $1" ;;
    esac
    shift
  done
  exec {display_fd}>"$work/display"
  # -noreset: by default the server resets itself whenever its last client leaves, and on a busy
  # machine a program connecting in the meantime finds no server (each xdotool and window_picture
  # is a client that leaves).
  Xvfb -displayfd "$display_fd" -screen 0 "1600x1200x$depth" -nolisten tcp -noreset \
    >"$work/xvfb.err" 2>&1 &
  x_server_pid=$!
  own "$x_server_pid"
  exec {display_fd}>&-
  eventually display_chosen || fail "Xvfb did not start"
  export DISPLAY=":$x_display"
  settle_keyboard_map
  if $window_manager; then start_window_manager; fi
}

# xdotool's keys come from the server's XTEST keyboard. The first key from a keyboard other than
# the last one makes the server tell every client that the keyboard map changed; openbox then
# lets go of its key bindings and takes them again, and a key pressed in between goes to the
# focused window instead (a game's first Alt+F4 lost now and then on a busy machine). One key
# pressed while no client is there to hear it settles the map for good.
settle_keyboard_map() {
  xdotool key shift || fail "xdotool cannot press a key"
}

# Starts openbox on the X server, run through the command prefix given, if any (such as `env
# NAME=value`), and waits until it manages the screen.
start_window_manager() {
  "$@" openbox --sm-disable >"$work/openbox.err" 2>&1 &
  own $!
  eventually xdotool get_desktop >/dev/null 2>&1 || fail "the window manager did not start"
}

# Xvfb writes the display's number and a newline once it takes connections; `read` succeeds
# only on the whole line.
display_chosen() {
  process_ended "$x_server_pid" && fail "Xvfb ended before it took a display"
  read -r x_display <"$work/display"
}

# Sets $window to the shown window titled eightpuzzle; only a shown one takes pointer and keys.
shown_window() {
  window=$(xdotool search --onlyvisible --name '^eightpuzzle$' 2>/dev/null | head -n 1) &&
    [[ -n $window ]]
}
# Waits for the window of program $1, which must not end first: a program that cannot open its
# window says why on standard error and ends, and nothing is gained by waiting on.
shown_window_or_ended() { shown_window || process_ended "$1"; }
await_window() {
  eventually shown_window_or_ended "$1" || fail "no window titled eightpuzzle was shown"
  [[ -n $window ]] || fail "the program ended before it showed a window"
}

# Gives $window the keyboard focus, and waits until it has it: a window manager is asked to,
# a bare X server is told.
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
await_focus() {
  xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null || true
  eventually has_focus || fail "the window never got the keyboard focus"
}

window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }

# Where a $1 x $2 window shows the display when it fills it: the 4:3 rectangle that fills the
# smaller dimension, its other side rounded to the nearest pixel, centred. Sets vx vy vw vh.
expected_viewport() {
  local width=$1 height=$2
  if ((width * 3 >= height * 4)); then
    vh=$height vw=$(((2 * height * 4 + 3) / 6))
  else
    vw=$width vh=$(((2 * width * 3 + 4) / 8))
  fi
  vx=$(((width - vw) / 2)) vy=$(((height - vh) / 2))
}

# The window column that shows the middle of display column $1, and the row for display row $1.
window_x() { echo $((vx + (2 * $1 + 1) * vw / 1280)); }
window_y() { echo $((vy + (2 * $1 + 1) * vh / 960)); }

# The tests' own reader of a window's or a PNG file's pixels (tests/sdl/window_picture.cpp): the
# test's build's, or else the release build's.
window_picture=${WINDOW_PICTURE:-$(dirname "${BASH_SOURCE[0]}")/../../build/release/tests/sdl/window_picture}

# The colours (RRGGBB, space-separated) of the pixels "x,y"... of PNG file $1.
image_pixels() { "$window_picture" "$1" pixels "${@:2}"; }

# The same for window pixels "x,y"..., all read at once from $window.
window_pixels() { "$window_picture" "$window" pixels "$@"; }

# The same for display points "x,y"... as the window shows them at whole-number scale $scale:
# the middle of each point's scaled block.
display_pixels_in_window() {
  local window_points=() point x y
  for point in "$@"; do
    x=${point%,*} y=${point#*,}
    window_points+=("$((x * scale + scale / 2)),$((y * scale + scale / 2))")
  done
  window_pixels "${window_points[@]}"
}

# Starts program $2 from directory $1 as $game_pid, waits for its window and sets $scale, the
# window's whole-number scale of the 640x480 display.
start_game_in() {
  (cd "$1" && exec "$2") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  own "$game_pid"
  await_window "$game_pid"
  local size
  size=$(window_size) || fail "the window went away"
  scale=$((${size%x*} / 640))
  ((scale >= 1)) || fail "window size $size"
}

# Clicks the game's close box, the middle of its display point (540, 48).
click_close_box() {
  xdotool mousemove --window "$window" $((540 * scale + scale / 2)) $((48 * scale + scale / 2)) click 1
}

# Clicks the game's close box and waits for it to end with exit code 0.
close_game() {
  click_close_box
  await_exit "$game_pid" || fail "the close box did not end the game"
  [[ $exit_code == 0 ]] || fail "exit code $exit_code after the close box, expected 0"
}
