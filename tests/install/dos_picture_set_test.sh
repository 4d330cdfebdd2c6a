#!/usr/bin/env bash
# A picture set as copied from a DOS disk, every name in upper case (BLANK.BMP, FINAL.BMP,
# WARNA, MENANG.BMP ...): the game plays with it exactly as with the set it paints, through the
# main screen, the goal reached and the victory screen.
#
# Usage: dos_picture_set_test.sh <run_script> <game directory>
set -euo pipefail

run_script=$(realpath "$1")
game_dir=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

mkdir "$work/painted" "$work/dos"
for picture in "$game_dir"/*; do
  name=$(basename "$picture")
  [[ $name != eightpuzzle ]] || continue
  cp "$picture" "$work/painted/$name"
  # DOS keeps no blanks at the end of a name's first part: "blank .bmp" is BLANK.BMP.
  dos_name=$(tr '[:lower:]' '[:upper:]' <<<"$name" | sed 's/ *\././')
  cp "$picture" "$work/dos/$dos_name"
done
[[ -f $work/dos/BLANK.BMP && -f $work/dos/FINAL.BMP && -f $work/dos/WARNA ]] ||
  fail "the DOS set lacks its names: $(ls "$work/dos")"

# Cell 8 slides into the blank and back: the goal is reached, "final .bmp" shows, and after
# four seconds the victory screen.
play() {
  local set=$1
  cat >"$work/$set.script" <<SCRIPT
time 10:00:00
wait 100
screenshot $work/$set-main.png
click 140 250
wait 100
click 200 250
wait 1000
screenshot $work/$set-final.png
wait 4000
screenshot $work/$set-victory.png
key 13
wait 500
click 540 48
SCRIPT
  "$run_script" -C "$work/$set" "$work/$set.script" >"$work/$set.out" 2>&1 ||
    { cat "$work/$set.out" >&2; fail "the game with the $set set failed"; }
}
play painted
play dos
for screen in main final victory; do
  cmp -s "$work/painted-$screen.png" "$work/dos-$screen.png" ||
    fail "the $screen screen differs with the DOS names"
done
# The screens differ from one another, so each comparison saw its own picture.
! cmp -s "$work/painted-main.png" "$work/painted-final.png" || fail "no final picture was shown"
! cmp -s "$work/painted-final.png" "$work/painted-victory.png" || fail "no victory screen was shown"

echo "DOS picture set test: all checks passed"
