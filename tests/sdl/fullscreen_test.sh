#!/usr/bin/env bash
# Full screen and back in a real X server, bare or with openbox: F11 and Alt+Enter make the
# window fill the screen and the second press brings it back to its size, and at each step the
# picture fills the window, the pointer is drawn where the mouse is, and a click reaches the
# guest as the display pixel the picture shows under it. With openbox, when openbox's own key
# takes the window out of full screen, the next F11 fills the screen again. A window manager
# that is gone leaves the check window it named on the root window behind: the server is bare
# again, and nobody would answer a request to fill the screen.
#
# Usage: fullscreen_test.sh <window_guest> [--window-manager | --window-manager-gone]
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

guest=$1
window_manager=
wm_gone=false
case ${2:-} in
  --window-manager) window_manager=--window-manager setting=openbox ;;
  --window-manager-gone) wm_gone=true setting="a window manager gone" ;;
  *) setting="no window manager" ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/guest_session.sh"
screen=1600x1200

# Whether the pointer is drawn with its tip at display pixel ($1, $2): dark there, its rim
# blended with what lies beside it where the picture is smoothed, and white well inside.
pointer_drawn() {
  local tip inside i
  read -r tip inside < <(window_pixels "$(window_x "$1"),$(window_y "$2")" \
    "$(window_x $(($1 + 3))),$(window_y $(($2 + 6)))" && echo)
  for i in 0 2 4; do
    ((16#${tip:i:2} < 128 && 16#${inside:i:2} > 192)) || return 1
  done
}

# At the window's size $1: the guest's quadrants and exit box fill the window's 4:3 picture,
# the pointer's tip is drawn at display pixels and clicks there arrive as those pixels.
check_window() {
  local size=$1 point x y seen
  expected_viewport "${size%x*}" "${size#*x}"
  expect_shows "$size: picture" "$red $green $blue $white $yellow" \
    "$(window_x 100),$(window_y 100)" "$(window_x 500),$(window_y 100)" \
    "$(window_x 100),$(window_y 400)" "$(window_x 400),$(window_y 400)" \
    "$(window_x 639),$(window_y 479)"
  for point in 200,100 0,0 150,333 628,10; do
    x=${point%,*} y=${point#*,}
    xdotool mousemove --window "$window" "$(window_x "$x")" "$(window_y "$y")"
    eventually pointer_drawn "$x" "$y" || fail "$size: no pointer drawn at ($x, $y)"
    # The same points are clicked at every size: only a report of this click counts.
    seen=$(line_count fullscreen)
    xdotool click 1
    expect_line_after fullscreen "$seen" "press left 1 $x $y"
  done
}

# Toggles full screen with key $1 and back with key $2, from and to window size $3.
round_trip() {
  local on=$1 off=$2 size=$3
  xdotool key "$on"
  eventually has_size "$screen" || fail "$on: the window is $(window_size), expected $screen"
  check_window "$screen"
  xdotool key "$off"
  eventually has_size "$size" || fail "$off: the window is $(window_size), expected $size again"
  check_window "$size"
}

# Openbox with its usual settings and one key of its own, Super+F12, that takes its window
# out of full screen the way a user's own binding or a pager would, behind the program's back.
if [[ -n $window_manager ]]; then
  export XDG_CONFIG_HOME=$work/config
  mkdir -p "$XDG_CONFIG_HOME/openbox"
  sed 's|<keyboard>|&<keybind key="W-F12"><action name="ToggleFullscreen"/></keybind>|' \
    /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml"
fi
start_x_server $window_manager
if $wm_gone; then
  # Killed, openbox cannot take back what it said on the root window; its check window goes
  # with its connection.
  start_window_manager
  openbox_pid=${owned_pids[-1]}
  kill -KILL "$openbox_pid"
  await_exit "$openbox_pid" || fail "openbox did not end"
  check_window=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK | awk '{print $NF}')
  [[ $check_window == 0x* ]] || fail "openbox left no check window named on the root window"
  ! xwininfo -id "$check_window" >/dev/null 2>&1 || fail "openbox's check window lives on"
fi
start_guest fullscreen
# A size that is no multiple of the display's: the second toggle must bring back this one.
resize 900 600
check_window 900x600
round_trip F11 F11 900x600
round_trip alt+Return alt+Return 900x600
round_trip F11 alt+Return 900x600
if [[ -n $window_manager ]]; then
  xdotool key F11
  eventually has_size "$screen" || fail "F11 before openbox's key: the window is $(window_size), expected $screen"
  xdotool key super+F12
  eventually has_size 900x600 ||
    fail "openbox's own key: the window is $(window_size), expected 900x600 again"
  # The window is out of full screen, so the next F11 fills the screen again at once.
  round_trip F11 F11 900x600
fi
xdotool mousemove --window "$window" "$(window_x 639)" "$(window_y 479)" click 1
expect_line fullscreen bye
expect_exit fullscreen 3

echo "full screen test ($setting): all checks passed"
