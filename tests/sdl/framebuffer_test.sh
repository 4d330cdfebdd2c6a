#!/usr/bin/env bash
# The two ways the window's picture reaches the screen, on a 16-bit screen whose pixels are not
# in the picture's own 32-bit format, so the picture is converted on its way:
# - on X, the window's pixels are the server's own, through shared memory, no OpenGL loaded;
# - elsewhere (Wayland) SDL keeps them in an OpenGL texture, asked for here by SDL's variable.
# Either way every colour shows as near as 16 bits hold it, at a whole scale and at an odd size
# whose rows the server pads, and clicks arrive where they are shown.
#
# Usage: framebuffer_test.sh <window_guest>
set -euo pipefail

guest=$1
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/guest_session.sh"

# A colour as a 16-bit screen shows it: red and blue cut to 5 bits, green to 6, and widened
# again by repeating their top bits.
at_16_bits() {
  local red=$((16#${1:0:2} >> 3)) green=$((16#${1:2:2} >> 2)) blue=$((16#${1:4:2} >> 3))
  printf '%02X%02X%02X' $((red << 3 | red >> 2)) $((green << 2 | green >> 4)) \
    $((blue << 3 | blue >> 2))
}
expected="$(at_16_bits $red) $(at_16_bits $green) $(at_16_bits $blue) $(at_16_bits $white)"
expected+=" $(at_16_bits $yellow)"

# The pixels as the server holds them, as window_picture reads them: screenshot tools widen
# 16-bit levels their own way.
holds() { [[ $(window_pixels "${@:2}") == "$1" ]]; }
# The quadrants and the exit box at window points "x,y"...
expect_quadrants() {
  local what=$1
  shift
  eventually holds "$expected" "$@" ||
    fail "$what: pixels $* hold '$(window_pixels "$@")', expected '$expected'"
}
loads_opengl() { grep -qE 'libGL|libEGL|_dri\.so' "/proc/$guest_pid/maps"; }

start_x_server --depth 16

start_guest shared_memory
loads_opengl && fail "the window loaded OpenGL on X"
expect_quadrants "at scale 2" 639,479 640,0 200,800 1000,600 1201,881
# 1001x751 shows the display at 1001x751: display (x, y) lies about at window (1.564x, 1.565y).
resize 1001 751
expect_quadrants "at 1001x751" 312,188 813,188 312,563 813,563 970,720
xdotool mousemove --window "$window" 970 720 click 1
expect_line shared_memory bye
expect_exit shared_memory 3

SDL_FRAMEBUFFER_ACCELERATION=1 start_guest texture
loads_opengl || fail "SDL did not keep the window's pixels in an OpenGL texture"
expect_quadrants "through a texture" 639,479 640,0 200,800 1000,600 1201,881
xdotool mousemove --window "$window" 1241 921 click 1
expect_line texture bye
expect_exit texture 3
