# shellcheck shell=bash
# Sourced after x_session.sh by the scripts that run the window test's guest program ($guest):
# starting it, reading what it reports, looking at the window's pixels, resizing the window.

guest_pid=
# A command prefix the guest is run through, such as `env NAME=value`.
guest_launcher=()

# Starts the guest with its output in $work/<run>.out and .err.
start_guest() {
  local run=$1
  : >"$work/$run.out"
  "${guest_launcher[@]}" "$guest" "$work/busy" >"$work/$run.out" 2>"$work/$run.err" &
  guest_pid=$!
  own "$guest_pid"
  eventually has_line "$run" ready || fail "$run: the guest did not start"
  await_window "$guest_pid"
  # Keys go where the focus is, and a window manager gives it to a new window in its own time.
  await_focus
  # The pointer out of the way of the pixels looked at, in the bottom left corner.
  xdotool mousemove --window "$window" 1 957
}

# Waits for the guest to end and checks its exit code.
expect_exit() {
  local run=$1 expected=$2
  await_exit "$guest_pid" || fail "$run: the guest did not end"
  [[ $exit_code == "$expected" ]] || fail "$run: exit code $exit_code, expected $expected"
}

# The guest's lines end in CR LF, as the program's console writes them.
lines() { tr -d '\r' <"$work/$1.out"; }
# How many lines the guest of run $1 has written so far, one it is still writing included, so
# that a check can look only at what comes after: a report it gave before cannot pass it.
line_count() { lines "$1" | awk 'END {print NR}'; }
has_line_after() { lines "$1" | tail -n "+$(($2 + 1))" | grep -qxF "$3"; }
expect_line_after() {
  eventually has_line_after "$1" "$2" "$3" ||
    fail "$1: the guest never reported '$3' after its first $2 lines"
}
has_line() { has_line_after "$1" 0 "$2"; }
expect_line() { expect_line_after "$1" 0 "$2"; }

# Whether a screenshot shows the colours `expected` at window pixels "x,y"...
shows() {
  local expected=$1
  shift
  [[ $(window_pixels "$@") == "$expected" ]]
}
expect_shows() {
  local what=$1 expected=$2
  shift 2
  eventually shows "$expected" "$@" ||
    fail "$what: pixels $* show '$(window_pixels "$@")', expected '$expected'"
}

has_size() { [[ $(window_size) == "$1" ]]; }
resize() {
  xdotool windowsize "$window" "$1" "$2"
  eventually has_size "$1x$2" || fail "the window did not take the size $1x$2"
}

# Display colours of the guest's picture: quadrants 4 red, 2 green, 1 blue, 15 white, and the
# exit box 14 yellow (standard palette, 6-bit levels 42 and 63 shown as AA and FF).
red=AA0000 green=00AA00 blue=0000AA white=FFFFFF yellow=FFFF55 black=000000

