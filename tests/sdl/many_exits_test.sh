#!/usr/bin/env bash
# Many ends of the game at once: several players side by side, each on an X server of its own
# under openbox, start the game and end it over and over, in turn by its close box and by the
# window manager's close (Alt+F4), while busy loops load the machine further. Every end must
# give exit code 0 and nothing at all on standard error.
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

# One player: its own X server and window manager, $ends_each games, one report line per end.
play() {
  source "$here/x_session.sh"
  start_x_server --window-manager
  local end
  for ((end = 1; end <= ends_each; end++)); do
    start_game_in "$game_dir" "$game"
    if ((end % 2)); then
      xdotool mousemove --window "$window" $((540 * scale + scale / 2)) \
        $((48 * scale + scale / 2)) click 1
      how="close box"
    else
      await_focus
      xdotool key --clearmodifiers alt+F4
      how="Alt+F4"
    fi
    await_exit "$game_pid" || fail "$how: the game did not end"
    report_end "$end ($how)"
  done
}

load_machine "$busy_loops"

play_side_by_side "$players" "$ends_each"
