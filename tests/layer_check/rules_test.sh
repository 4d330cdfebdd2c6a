#!/usr/bin/env bash
# The layer checks on small trees. Each tree of the table holds one file with one include (and
# the machine's folder, so that it is a tree of the layers): an include that runs against the
# layers or into another host's private/ folder must fail the check and be named, one that
# follows them must pass. Then the solver's dependencies: a solver source seeing a machine header through a
# runtime header must fail that check.
#
# Usage: tests/layer_check/rules_test.sh CHECK_LAYERS_SCRIPT SOLVER_DEPENDENCIES_SCRIPT COMPILER
set -euo pipefail

check=$1
solver_check=$2
compiler=$3
source "$(dirname "${BASH_SOURCE[0]}")/../work_directory.sh"

# file | what it includes | pass or fail
cases='
pc/vga.cpp|pc/vga.h|pass
pc/vga.h|platform/interrupts.h|fail
pc/file_system.cpp|hosts/headless/memory_files.h|fail
pc/vga.cpp|app/layout.h|fail
pc/vga.cpp|vga_tables.h|pass
platform/heap.h|pc/machine.h|pass
platform/graph.cpp|app/main_loop.h|fail
platform/graph.cpp|hosts/picture/letterbox.h|fail
platform/files.cpp|mouse/mouse.h|fail
solver/search.cpp|platform/heap.h|pass
solver/search.cpp|mouse/mouse.h|fail
solver/search.cpp|app/boards.h|fail
solver/search.cpp|pc/machine.h|fail
image/bitmap.cpp|solver/board.h|pass
image/bitmap.cpp|pc/vga.h|fail
app/main_loop.cpp|image/bitmap.h|pass
app/main_loop.cpp|hosts/sdl/run_in_window.h|fail
mouse/mouse.cpp|tests/mouse/fixture.h|fail
hosts/sdl/private/window_loop.cpp|pc/machine.h|pass
hosts/sdl/private/window_loop.cpp|platform/program.h|pass
hosts/sdl/private/window_loop.cpp|app/layout.h|fail
hosts/web/private/page.cpp|solver/board.h|fail
hosts/sdl/eightpuzzle_main.cpp|app/main_loop.h|pass
hosts/web/eightpuzzle_web_main.cpp|app/main_loop.h|pass
hosts/web/eightpuzzle_web_main.cpp|tests/app/game_machine.h|fail
hosts/keyboard_mouse/game_targets.cpp|app/buttons.h|pass
hosts/keyboard_mouse/game_targets.cpp|tests/app/game_machine.h|fail
hosts/keyboard_mouse/keyboard_mouse.cpp|app/buttons.h|fail
hosts/sdl/private/window_loop.cpp|hosts/sdl/private/key_map.h|pass
hosts/sdl/run_in_window.cpp|hosts/sdl/private/window_loop.h|pass
hosts/sdl/eightpuzzle_main.cpp|hosts/sdl/private/picture_lookup.h|pass
tests/sdl/key_map_test.cpp|hosts/sdl/private/key_map.h|pass
hosts/web/web_host.cpp|hosts/sdl/private/key_map.h|fail
hosts/sdl_tools/icon.cpp|hosts/sdl/private/game_icon.h|fail
tests/sdl_tools/icon_test.cpp|hosts/sdl/private/game_icon.h|fail
tests/app/game_machine.h|hosts/headless/private/process_console.h|fail
bench/web_frame.cpp|hosts/web/private/page.h|fail
tools/run_script/script_runner.cpp|hosts/headless/private/process_console.h|fail
hosts/sdl/run_in_window.h|hosts/sdl/private/window_loop.h|fail
tests/app/game_machine.h|hosts/headless/headless_machine.h|pass
'

failures=0
while IFS='|' read -r file included expected; do
  [[ -n $file ]] || continue
  tree=$work/tree
  rm -rf "$tree"
  mkdir -p "$tree/pc" "$tree/$(dirname "$file")"
  printf '#pragma once\n\n#include <cstdint>\n  #include "%s"\n' "$included" >"$tree/$file"
  if "$check" "$tree" >"$work/out" 2>&1; then outcome=pass; else outcome=fail; fi
  if [[ $outcome != "$expected" ]]; then
    echo "FAIL: $file including $included: the check says $outcome, expected $expected"
    cat "$work/out"
    failures=$((failures + 1))
  elif [[ $expected == fail ]] && ! grep -qF "$file:4: includes \"$included\"" "$work/out"; then
    echo "FAIL: $file including $included failed without naming the include:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done <<<"$cases"

# A tree with no includes at all breaks no rule.
rm -rf "$work/tree" && mkdir -p "$work/tree/pc" && echo '#pragma once' >"$work/tree/pc/empty.h"
"$check" "$work/tree" >/dev/null ||
  { echo "FAIL: a tree without includes failed"; failures=$((failures + 1)); }

# The solver through the runtime: clean while the runtime's header stays off the machine's.
rm -rf "$work/tree" && mkdir -p "$work/tree/solver" "$work/tree/platform" "$work/tree/pc"
printf '#include "platform/heap.h"\n' >"$work/tree/solver/search.cpp"
printf '#pragma once\n' >"$work/tree/pc/machine.h"
printf '#pragma once\n' >"$work/tree/platform/heap.h"
"$solver_check" "$compiler" "$work/tree" >/dev/null ||
  { echo "FAIL: a solver seeing only the runtime failed"; failures=$((failures + 1)); }
printf '#pragma once\n#include "pc/machine.h"\n' >"$work/tree/platform/heap.h"
if "$solver_check" "$compiler" "$work/tree" >"$work/out"; then
  echo "FAIL: a solver seeing pc/machine.h through platform/heap.h passed"
  failures=$((failures + 1))
elif ! grep -qx 'pc/machine.h' "$work/out"; then
  echo "FAIL: the solver check did not name pc/machine.h:" && cat "$work/out"
  failures=$((failures + 1))
fi

((failures == 0)) && echo "every case as expected"
exit $((failures > 0))
