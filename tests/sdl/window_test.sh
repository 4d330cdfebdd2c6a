#!/usr/bin/env bash
# The desktop host in a real X server: starts Xvfb, runs the window test's guest program in the
# SDL host, drives the X pointer and keyboard with xdotool, reads the window's pixels and
# checks what the user would see, what the guest received (its standard output) and how the
# process ended.
#
# Usage: window_test.sh <window_guest> <close_window>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

guest=$1
close_window=$2
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/guest_session.sh"

start_x_server --window-manager

# --- Picture, pointer, clicks and keys, letterboxing; ends with a click on the exit box.
start_guest play
# 1600x1200 holds the 640x480 display twice over.
[[ $(window_size) == 1280x960 ]] || fail "window size $(window_size), expected 1280x960"
# Each display pixel is a crisp 2x2 block: display column 319 is red up to window column 639,
# column 320 green from 640 on; the quadrants and the exit box where the guest drew them.
expect_shows "picture at scale 2" "$red $red $green $blue $white $yellow $yellow" \
  200,200 639,479 640,0 200,800 1000,600 1201,881 1279,959

# The pointer, drawn by the host over the display with its tip at the pointer's position:
# the black rim at the tip, white inside just below it.
xdotool mousemove --window "$window" 401 201
expect_shows "pointer at (200,100)" "$black $white $red" 400,200 402,204 420,200
xdotool click 1
expect_line play "press left 1 200 100"

# Hidden by the program, the pointer is not drawn; shown again, it is.
xdotool key h
expect_line play hidden
expect_shows "hidden pointer" "$red $red" 400,200 402,204
xdotool key s
expect_line play shown
expect_shows "shown pointer" "$black $white" 400,200 402,204

xdotool mousemove --window "$window" 21 941 click 3
expect_line play "press right 1 10 470"
xdotool mousemove --window "$window" 1001 601 click 2
expect_line play "press middle 1 500 300"

# Keys: ASCII codes, extended keys as 0 and the scan code; F11 and Alt+Enter belong to the
# window (full screen on, then off again) and never reach the program.
xdotool key a Up F11
eventually has_size 1600x1200 || fail "F11 did not make the window fill the screen"
# Full screen on a 4:3 screen: the display fills it, 2.5 times its size.
expect_shows "full screen" "$red $red $green $blue $yellow $yellow" \
  0,0 796,596 803,0 0,1199 1501,1101 1599,1199
# Shift+F11: whole numbers only, twice the size, centred, black around; again: filled.
xdotool key shift+F11
expect_shows "whole numbers in full screen" "$black $black $red $yellow $black" \
  159,600 800,119 160,160 1439,1079 1440,600
xdotool key shift+F11
expect_shows "filled again" "$red $yellow" 0,0 1599,1199
xdotool key alt+Return
eventually has_size 1280x960 || fail "Alt+Enter did not bring the window back from full screen"
expect_shows "back from full screen" "$red $yellow" 0,40 1279,959
xdotool key z Return Escape F1
expect_line play "key 59"
keys=$(lines play | grep '^key ' | tr '\n' ' ')
expected_keys="key 104 key 115 key 97 key 0 key 72 key 122 key 13 key 27 key 0 key 59 "
[[ $keys == "$expected_keys" ]] || fail "keys received: '$keys', expected '$expected_keys'"

# While the program is busy and looks for no input, the window keeps going: it shows the
# program's drawing as it changes and the pointer where the mouse now is, and the click made
# meanwhile reaches the program once it polls again.
touch "$work/busy"
xdotool key b
expect_line play "key 98"
xdotool mousemove --window "$window" 1001 201
expect_shows "pointer moved while busy" "$black $white" 1000,200 1002,204
top_row() { window_pixels 100,10 300,10 500,10 700,10 900,10 1100,10; }
top_row_changes() { [[ $(top_row) != "$(top_row)" ]]; }
eventually top_row_changes || fail "the busy program's drawing was not shown"
xdotool click 1
rm "$work/busy"
expect_line play "press left 1 500 100"
busy_line=$(lines play | grep -n '^busy ' | cut -d: -f1)
press_line=$(lines play | grep -nxF 'press left 1 500 100' | cut -d: -f1)
((busy_line < press_line)) || fail "the press made while busy arrived before the spell ended"

# Filled: a 1000x600 window shows the display at 800x600, bars left and right only.
resize 1000 600
expect_shows "filled" "$black $red $yellow $black $red $yellow" \
  99,300 100,100 899,599 900,300 100,250 899,560
# A click on the black bar maps to the nearest display edge.
xdotool mousemove --window "$window" 20 300 click 1
expect_line play "press left 1 0 240"
# Smaller than the display: scaled down with its shape kept, the bars above and below.
resize 320 300
expect_shows "scaled down" "$black $red $green $blue $yellow" 160,20 10,40 170,40 10,250 318,268
# Output pixel (100, 50) of the 320x240 picture has its centre at display (201, 101).
xdotool mousemove --window "$window" 100 80 click 3
expect_line play "press right 1 201 101"
resize 1000 600
xdotool mousemove --window "$window" 880 580 click 1
expect_line play bye
expect_exit play 3

# --- Closing the window ends the program with exit code 0: while it polls the mouse ...
start_guest close_idle
"$close_window" "$window" || fail "could not ask the window to close"
expect_exit close_idle 0

# ... and while it waits a minute, which the close cuts short.
start_guest close_waiting
xdotool key w
expect_line close_waiting waiting
"$close_window" "$window" || fail "could not ask the window to close"
expect_exit close_waiting 0
! has_line close_waiting waited || fail "the wait ended before the close"

# --- SIGTERM and SIGINT (Ctrl+C) end it as a close does, with exit code 128 + the signal and
# nothing on standard error: while it polls and while it waits.
start_guest term_idle
kill -TERM "$guest_pid"
expect_exit term_idle 143
start_guest interrupt_waiting
xdotool key w
expect_line interrupt_waiting waiting
kill -INT "$guest_pid"
expect_exit interrupt_waiting 130
! has_line interrupt_waiting waited || fail "the wait ended before the signal"
for run in term_idle interrupt_waiting; do
  [[ ! -s $work/$run.err ]] || fail "$run: standard error '$(cat "$work/$run.err")'"
done

# ... and then the process dies of the signal itself, once its window is closed: a parent sees
# the signal, not an exit code that looks like one (perl's wait status tells them apart, as
# Python's Popen does).
perl -e 'open my $status, ">", shift or die; system @ARGV;
    print $status $? & 127 ? "signal " . ($? & 127) : "exit " . ($? >> 8)' -- \
  "$work/term_status" "$guest" "$work/busy" >"$work/term.out" 2>"$work/term.err" &
own $!
term_parent=$!
guest_of_perl() { guest_pid=$(pgrep -P "$term_parent") && [[ -n $guest_pid ]]; }
eventually guest_of_perl || fail "the guest under perl did not start"
await_window "$guest_pid"
kill -TERM "$guest_pid"
await_exit "$term_parent" || fail "the guest under perl did not end"
[[ $(cat "$work/term_status") == "signal 15" ]] ||
  fail "SIGTERM: the parent saw '$(cat "$work/term_status")', expected 'signal 15'"
[[ ! -s $work/term.err ]] || fail "SIGTERM: standard error '$(cat "$work/term.err")'"

# A shell loop of games stops on Ctrl+C: a terminal sends SIGINT to its whole foreground job,
# the shell running the loop and the game; the game closes its window and dies of SIGINT, so
# the shell takes the Ctrl+C as meant for it and stops too, instead of starting the next game.
# perl makes the loop such a job: a process group of its own, SIGINT at its default action (a
# script's background job ignores it).
perl -e '$SIG{INT} = "DEFAULT"; setpgrp(0, 0); exec @ARGV or die "exec: $!"' -- \
  bash -c 'for game in 1 2; do echo "game $game" >>"$0"; "$1" "$2"; done' \
  "$work/loop_games" "$guest" "$work/busy" >"$work/loop.out" 2>"$work/loop.err" &
loop_pid=$!
own "$loop_pid"
eventually has_line loop ready || fail "the first game of the loop did not start"
await_window "$loop_pid"
kill -INT -- "-$loop_pid"
loop_ended_or_went_on() { process_ended "$loop_pid" || grep -qxF "game 2" "$work/loop_games"; }
eventually loop_ended_or_went_on || fail "the loop neither ended nor went on after Ctrl+C"
[[ $(cat "$work/loop_games") == "game 1" ]] || fail "the loop went on to another game after Ctrl+C"
await_exit "$loop_pid" || fail "the loop did not end"
[[ $exit_code == 130 ]] || fail "the loop ended with exit code $exit_code, expected 130 (SIGINT)"
[[ ! -s $work/loop.err ]] || fail "the loop's game: standard error '$(cat "$work/loop.err")'"

# --- No display at all: one line that says why, then the graphics kernel's own message and
# exit code 1, and the program goes no further; no library's complaint, no empty name. Nothing
# named, an empty name, and a named X server that is not there, with no Wayland compositor in an
# empty runtime directory or no runtime directory at all (where Wayland's library, asked, would
# say so on standard error of its own).
mkdir "$work/runtime"
no_display() {
  local run=$1 expected_reason=$2 status=0
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$@" "$guest" \
    >"$work/$run.out" 2>"$work/$run.err" || status=$?
  [[ $status == 1 ]] || fail "$run: exit code $status, expected 1"
  local expected="eightpuzzle: no display: $expected_reason"$'\n'
  expected+="BGI Error: Graphics not initialized (use InitGraph)"
  [[ $(tr -d '\r' <"$work/$run.err") == "$expected" ]] ||
    fail "$run: standard error '$(cat "$work/$run.err")', expected '$expected'"
  ! has_line "$run" ready || fail "$run: the guest went on after the failure"
}
dead=":$((x_display + 1000))"
no_display no_display "neither DISPLAY nor WAYLAND_DISPLAY is set" XDG_RUNTIME_DIR="$work/runtime"
no_display empty_display "neither DISPLAY nor WAYLAND_DISPLAY is set" DISPLAY= WAYLAND_DISPLAY=
no_display dead_display "no X server at $dead and no Wayland compositor answers" \
  XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$dead"
no_display dead_display_no_runtime "no X server at $dead and no Wayland compositor answers" \
  DISPLAY="$dead"
no_display dead_display_empty_wayland "no X server at $dead and no Wayland compositor answers" \
  DISPLAY="$dead" WAYLAND_DISPLAY=
no_display wayland_no_runtime "no X server and no Wayland compositor at wayland-9 answers" \
  WAYLAND_DISPLAY=wayland-9

echo "window test: all checks passed"
