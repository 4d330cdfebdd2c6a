#!/usr/bin/env bash
# The window on a 16-bit screen, whose pixels are not in the picture's own 32-bit format: the
# picture is converted on its way to the screen and shows in the same places, each colour as
# near as 16 bits hold it.
#
# Usage: colour_depth_test.sh <window_guest> <window_pixel_values>
set -euo pipefail

guest=$1
pixel_values=$2
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/guest_session.sh"

# A colour as a 16-bit screen shows it: red and blue cut to 5 bits, green to 6, and widened
# again by repeating their top bits.
at_16_bits() {
  local red=$((16#${1:0:2} >> 3)) green=$((16#${1:2:2} >> 2)) blue=$((16#${1:4:2} >> 3))
  printf '%02X%02X%02X' $((red << 3 | red >> 2)) $((green << 2 | green >> 4)) \
    $((blue << 3 | blue >> 2))
}

# The pixels as the server holds them: screenshot tools widen 16-bit levels their own way.
shows_values() { [[ $("$pixel_values" "$window" "${@:2}") == "$1" ]]; }

start_x_server --depth 16
start_guest play
points=(639,479 640,0 200,800 1000,600 1201,881)
expected="$(at_16_bits $red) $(at_16_bits $green) $(at_16_bits $blue) $(at_16_bits $white)"
expected+=" $(at_16_bits $yellow)"
eventually shows_values "$expected" "${points[@]}" ||
  fail "pixels ${points[*]} hold '$("$pixel_values" "$window" "${points[@]}")'," \
    "expected '$expected'"
# The exit box ends the guest with its own exit code.
xdotool mousemove --window "$window" 1241 921 click 1
expect_line play bye
expect_exit play 3
