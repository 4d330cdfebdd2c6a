#!/usr/bin/env bash
# The game's end, and its life, while the window manager takes down the frame it put around
# the window. Asked to end (by Alt+F4 under openbox, or by SIGTERM) while the program is busy,
# the window hides at once and openbox lets it go: it gives the window its geometry back, takes
# it out of its frame and destroys the frame, all while the program has yet to end. Nothing of
# that may reach the program: it ends with its own exit code and nothing on standard error. A
# preloaded library (slow_x_requests) holds back openbox's reparenting and the guest's
# questions about where a window is, so that the order in which that went wrong comes every
# time.
#
# Usage: frame_teardown_test.sh <window_guest> <slow_x_requests library>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

guest=$1
slow_x_requests=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/guest_session.sh"

start_x_server
start_window_manager env LD_PRELOAD="$slow_x_requests"
# The address checker wants its own library loaded first; the one preloaded here sits before it.
guest_launcher=(env LD_PRELOAD="$slow_x_requests"
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0")

# Whether openbox has taken the guest's window out of its frame: the frame is destroyed next.
out_of_frame() {
  xwininfo -tree -id "$window" 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)'
}

# Each case: how the end is asked for, and the exit code it gives.
cases=("alt+F4 0" "SIGTERM 143")
for entry in "${cases[@]}"; do
  read -r how expected <<<"$entry"
  start_guest "$how"
  touch "$work/busy"
  xdotool key b
  expect_line "$how" "key 98"
  ! out_of_frame || fail "$how: openbox put no frame around the window"
  case $how in
    alt+F4) xdotool key --clearmodifiers alt+F4 ;;
    SIGTERM) kill -TERM "$guest_pid" ;;
  esac
  eventually out_of_frame || fail "$how: openbox never let the window go"
  rm "$work/busy"
  expect_exit "$how" "$expected"
  [[ ! -s $work/$how.err ]] || fail "$how: the guest wrote to standard error"
done

# A window manager may take its frames down at any moment, not only at the end: openbox
# restarting lets every window go and then puts new frames around them. The guest lives on: a
# key after it (taken in after what came with the restart) reaches it, and Alt+F4 ends it.
# The window is out of a frame only for a moment, which a look at the tree now and then would
# miss on a busy machine: xev's record of the window's reparenting keeps it.
start_guest restart
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
xev -id "$window" -event structure -event property >"$work/restart_structure.out" 2>&1 &
own $!
# xev is listening once it reports a change of the window's properties.
xev_listens() {
  xprop -id "$window" -f EIGHTPUZZLE_TEST 8s -set EIGHTPUZZLE_TEST listening &&
    grep -q '^PropertyNotify' "$work/restart_structure.out"
}
eventually xev_listens || fail "restart: xev never reported the window's events"
# The parents the window was given, one a line, in order: xev's line after "ReparentNotify"
# ends in "parent <id>,".
parents() {
  awk '/^ReparentNotify/ {getline; sub(/,$/, "", $NF); print $NF}' "$work/restart_structure.out"
}
let_go() { parents | grep -qx "$root"; }
framed_again() {
  parents | awk -v root="$root" '$0 == root {let_go = 1; next} let_go {framed = 1} END {exit !framed}'
}
openbox --restart
eventually let_go || fail "restart: openbox never let the window go"
eventually framed_again || fail "restart: openbox never framed the window again"
focused_or_ended() { has_focus || process_ended "$guest_pid"; }
xdotool windowactivate "$window" 2>/dev/null || true
eventually focused_or_ended || fail "restart: the window never got the keyboard focus"
if process_ended "$guest_pid"; then
  await_exit "$guest_pid"
  fail "restart: the guest ended with exit code $exit_code"
fi
xdotool key a
expect_line restart "key 97"
xdotool key --clearmodifiers alt+F4
expect_exit restart 0
[[ ! -s $work/restart.err ]] || fail "restart: the guest wrote to standard error"
echo "every end clean, and the game lives through a window manager's restart"
