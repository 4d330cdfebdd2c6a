#!/usr/bin/env bash
# Many ends of the game at once: several players side by side, each on X servers of its own
# under openbox, start the game and end it over and over, in turn by its close box, by the
# window manager's close (Alt+F4) and by SIGTERM, while busy loops load the machine further.
# Each player takes a new X server and window manager for every three ends, so that the ends
# just after a desktop starts (its first window, its first key) come up often.
# Every end must give its exit code (0 for a close, 128 + 15 for the signal) and nothing at all
# on standard error.
#
# Usage: many_exits_test.sh <eightpuzzle> <game directory> [players] [ends each] [busy loops]
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

game=$(realpath "$1")
game_dir=$(realpath "$2")
players=${3:-4}
ends_each=${4:-8}
busy_loops=${5:-4}
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x_session.sh"

# What tells a hang of the game from an end never asked: whether the window is still shown
# (hidden, the game heard the end asked) and which window has the keyboard focus.
state_at_hang() {
  echo "window $(xwininfo -id "$window" 2>&1 | awk '/Map State/ {print $3}')," \
    "keyboard focus on '$(xdotool getwindowfocus getwindowname 2>&1)'"
}

# One player: $ends_each games, one report line per end.
play() {
  local first
  for ((first = 1; first <= ends_each; first += 3)); do
    (play_on_new_desktop "$first" $((first + 2 < ends_each ? first + 2 : ends_each)))
  done
}

# Ends $1 to $2 of a player, on an X server and window manager of their own.
play_on_new_desktop() {
  source "$here/x_session.sh"
  start_x_server --window-manager
  local end how expected
  for ((end = $1; end <= $2; end++)); do
    start_game_in "$game_dir" "$game"
    expected=0
    case $((end % 3)) in
      1)
        click_close_box
        how="close box"
        ;;
      2)
        await_focus
        xdotool key --clearmodifiers alt+F4
        how="Alt+F4"
        ;;
      0)
        kill -TERM "$game_pid"
        how=SIGTERM expected=143
        ;;
    esac
    await_exit "$game_pid" || fail "$how: the game did not end; $(state_at_hang)"
    report_end "$end ($how)" "$expected"
  done
}

load_machine "$busy_loops"

play_side_by_side "$players" "$ends_each"
