# shellcheck shell=bash
# Sourced after tests/sdl/x_session.sh, with $run_script set: the main screen's colours at display
# points over the whole screen, each the middle of a 40-pixel square, and along the title picture
# (518x21 at 10,38), as the headless machine shows them and as the window does. The pointer is
# kept at the bottom right corner, clear of them all.

main_screen_points=()
for ((y = 20; y < 480; y += 40)); do
  for ((x = 20; x < 640; x += 40)); do main_screen_points+=("$x,$y"); done
done
for ((x = 14; x < 528; x += 12)); do main_screen_points+=("$x,42" "$x,48" "$x,54"); done

# The main screen as the headless machine shows it with the pictures of directory $1; $2 names
# the run's files in $work.
reference_colours() {
  local pictures=$1 name=$2
  cat >"$work/$name.script" <<SCRIPT
wait 100
screenshot $work/$name.png
click 540 48
SCRIPT
  "$run_script" -C "$pictures" "$work/$name.script" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "the headless run of $name failed"
  image_pixels "$work/$name.png" "${main_screen_points[@]}"
}

# The window's colours at those points, the pointer moved out of the way first; and whether they
# are $1.
window_colours() {
  xdotool mousemove --window "$window" $((640 * scale - 1)) $((480 * scale - 1))
  display_pixels_in_window "${main_screen_points[@]}"
}
window_shows() { [[ $(window_colours) == "$1" ]]; }
