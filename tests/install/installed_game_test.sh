#!/usr/bin/env bash
# The installed game in a real window under Xvfb. Installed into a scratch root (DESTDIR, under a
# prefix of its own) and started from an empty directory, it shows the main screen the build
# tree's game shows; started from a directory holding one picture of the player's own, under its
# upper-case DOS name, it shows that picture and the installed set for the rest; started as the
# menu starts it, in its menu entry's Path=, it shows the installed set alone. The close box ends
# it with exit code 0. The window's X class is the one the menu entry names (StartupWMClass), so
# that a dock ties the window to its entry.
#
# Usage: installed_game_test.sh <build directory> <run_script> <game directory>
# Waits below only guard against a hang; no check depends on how fast anything happens.
set -euo pipefail

build_dir=$(realpath "$1")
run_script=$(realpath "$2")
game_dir=$(realpath "$3")
source "$(realpath "$(dirname "${BASH_SOURCE[0]}")/../sdl/x_session.sh")"

prefix=/opt/eightpuzzle-test
# Whatever DESTDIR says, cmake --install writes its list of installed files, install_manifest.txt,
# into the build directory, and has no option to put it elsewhere. It is the one file the test
# writes there, and nothing in the build, the package or the tests reads it.
DESTDIR="$work/root" cmake --install "$build_dir" --prefix "$prefix" >"$work/install.out" 2>&1 ||
  fail "cmake --install failed"
game="$work/root$prefix/games/eightpuzzle"
[[ -x $game ]] || fail "no program installed at $prefix/games/eightpuzzle"

source "$(dirname "${BASH_SOURCE[0]}")/main_screen_colours.sh"

# The player's pictures: the title "judul.bmp" replaced by another picture, named as on a DOS
# disk. The reference for it: the build's set with that one picture replaced.
mkdir "$work/empty" "$work/player" "$work/replaced"
cp "$game_dir/nama.bmp" "$work/player/JUDUL.BMP"
cp "$game_dir"/* "$work/replaced/"
cp "$game_dir/nama.bmp" "$work/replaced/judul.bmp"
installed=$(reference_colours "$game_dir" installed)
replaced=$(reference_colours "$work/replaced" replaced)
[[ $installed != "$replaced" ]] || fail "the replacement picture changes nothing the test looks at"

desktop_files=("$work/root$prefix"/share/applications/*.desktop)
((${#desktop_files[@]} == 1)) || fail "${#desktop_files[@]} menu entries installed"
desktop_file=${desktop_files[0]}
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[[ -n $startup_class ]] || fail "the menu entry names no StartupWMClass"

start_x_server

# The class half of the window's WM_CLASS (instance, then class).
window_class() {
  xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
}

# Starts the installed game from directory $1, waits for its window, and checks that it carries
# the menu entry's class and shows colours $2; then ends it with its close box, which must give
# exit code 0.
play_from() {
  local directory=$1 expected=$2
  start_game_in "$directory" "$game"
  [[ $(window_class) == "$startup_class" ]] ||
    fail "the window's $(xprop -id "$window" WM_CLASS), the menu entry's class $startup_class"
  eventually window_shows "$expected" ||
    fail "started from $directory the window shows '$(window_colours)', expected '$expected'"
  close_game
}

play_from "$work/empty" "$installed"
play_from "$work/player" "$replaced"
menu_path=$(sed -n 's/^Path=//p' "$desktop_file")
[[ $menu_path == "$prefix/share/games/eightpuzzle" ]] ||
  fail "the menu entry starts the game in '$menu_path', not in its installed picture set"
play_from "$work/root$menu_path" "$installed"

echo "installed game test: all checks passed"
