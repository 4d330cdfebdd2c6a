/*
 * Tests a running puzzle for consistency each time its host is polled. A GameChecker first has a
 * reference run draw the nine tile pictures and copies their pixels into a table. Check then looks
 * at the boards, the heap and the screen, in that order: parity means something only for true
 * arrangements, and the screen test uses board values as indexes into the table. CheckedHost::Poll
 * runs the check before input is handed on and halts the program on a fault.
 */
#include "tools/game_checks/game_checks.h"

#include <algorithm>
#include <stdexcept>

#include "app/boards.h"
#include "app/main_loop.h"
#include "image/bitmap.h"
#include "image/image_state.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/program.h"
#include "platform/run.h"

namespace game_checks {
namespace {

std::string BoardText(const solver::Board& board) {
  std::string text;
  for (const std::uint8_t tile : board.cells) text += std::to_string(tile) + " ";
  return text;
}

// Sorts a copy, so the board itself stays as it is. Nine sorted values match their indexes only
// when each of 0..8 occurs once; a second 1 in place of the 0 fails at index 0.
bool IsArrangement(const solver::Board& board) {
  std::array<std::uint8_t, 9> sorted = board.cells;
  std::sort(sorted.begin(), sorted.end());
  for (std::uint8_t i = 0; i < 9; ++i) {
    if (sorted[i] != i) return false;
  }
  return true;
}

// Sliding a tile keeps the parity of the inversions among the tiles 1..8 on a board three
// wide: two arrangements reach each other exactly when their parities agree.
int InversionParity(const solver::Board& board) {
  int inversions = 0;
  for (std::size_t i = 0; i < 9; ++i) {
    for (std::size_t j = i + 1; j < 9; ++j) {
      // The blank, 0, is left out of the count. The board 1 2 3 4 5 6 8 7 0 has one inversion, 8
      // before 7, so its parity is 1, while the ordered board gives 0.
      if (board.cells[i] != 0 && board.cells[j] != 0 && board.cells[i] > board.cells[j]) {
        ++inversions;
      }
    }
  }
  return inversions % 2;
}

std::size_t SolutionNodes() {
  std::size_t nodes = 0;
  // An empty solution gives 0, and then a single live heap record is already a fault.
  for (const solver::PathNode* node = app::State().Solution.head; node != nullptr;
       node = node->next) {
    ++nodes;
  }
  return nodes;
}

}  // namespace

hosts::headless::Move CellCentre(int left, int cell) {
  // Cells count from 1, row by row: cell 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, both from 0.
  return {left + app::kCellSize * ((cell - 1) % 3) + app::kCellSize / 2,
          app::kBoardTop + app::kCellSize * ((cell - 1) / 3) + app::kCellSize / 2};
}

hosts::headless::Move Centre(const app::Rect& rect) {
  return {(rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2};
}

GameChecker::GameChecker(platform::Run& reference) {
  for (std::uint8_t tile = 0; tile < 9; ++tile) {
    reference.Restart();
    platform::RunProgram(reference, [&] {
      std::int16_t driver = platform::kVgaDriver;
      std::int16_t mode = platform::kVgaHiMode;
      platform::InitGraph(driver, mode, "");
      image::DrawBitmap(0, 0, std::to_string(tile) + ".bmp");
    });
    if (reference.globals().Get<image::ImageState>().ImageStatus != 0) {
      throw std::runtime_error("cannot draw the picture of tile " + std::to_string(tile));
    }
    for (int y = 0; y < kTileSide; ++y) {
      for (int x = 0; x < kTileSide; ++x) {
        // CheckScreen applies the same mask to the game's pixels; the two must stay alike for the
        // comparison to hold.
        tiles_[tile][static_cast<std::size_t>(y * kTileSide + x)] =
            reference.machine().vga().Pixel(x, y) & 0x0F;
      }
    }
  }
  reference.Restart();
}

std::string GameChecker::Check(pc::Machine& machine) {
  for (const solver::Board* board : {&app::State().PlayBoard, &app::State().GoalBoard}) {
    if (!IsArrangement(*board)) return "a board is no arrangement of 0..8: " + BoardText(*board);
  }
  if (InversionParity(app::State().PlayBoard) != InversionParity(app::State().GoalBoard)) {
    return "the boards cannot reach each other: " + BoardText(app::State().PlayBoard) + "/ " +
           BoardText(app::State().GoalBoard);
  }
  const std::size_t live = platform::CurrentRun().heap().LiveRecords();
  if (live > SolutionNodes()) {
    return "the heap holds " + std::to_string(live) + " records, the solution " +
           std::to_string(SolutionNodes());
  }
  // In another video mode the generation is not recorded, so what was written meanwhile is still
  // compared once the mode is back. Before the first comparison the optional is empty and equals
  // no generation.
  if (machine.vga().mode() != pc::VideoMode::kPlanar640x480 ||
      machine.vga().pixel_generation() == checked_generation_) {
    return {};
  }
  checked_generation_ = machine.vga().pixel_generation();
  return CheckScreen(machine);
}

std::string GameChecker::CheckScreen(pc::Machine& machine) const {
  for (const std::int16_t left : {app::kPlayBoardLeft, app::kGoalBoardLeft}) {
    const solver::Board& board =
        left == app::kPlayBoardLeft ? app::State().PlayBoard : app::State().GoalBoard;
    for (std::uint8_t cell = 1; cell <= 9; ++cell) {
      std::uint8_t column = 0;
      std::uint8_t row = 0;
      app::CellToColRow(cell, column, row);
      // One pixel inside the grid lines, as the game draws it.
      const int cell_x = left + app::kCellSize * (column - 1) + 1;
      const int cell_y = app::kBoardTop + app::kCellSize * (row - 1) + 1;
      const TilePicture& picture = tiles_[board[cell]];
      for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
          if ((machine.vga().Pixel(cell_x + x, cell_y + y) & 0x0F) !=
              picture[static_cast<std::size_t>(y * kTileSide + x)]) {
            return "cell " + std::to_string(cell) + " of the board at " + std::to_string(left) +
                   " does not show tile " + std::to_string(board[cell]);
          }
        }
      }
    }
  }
  return {};
}

// The fault is stored before Halt, so that fault() can tell the reason after the run, and polls_
// includes the poll that failed.
void CheckedHost::Poll(pc::Machine& machine, pc::PollKind kind) {
  ++polls_;
  fault_ = checker_.Check(machine);
  if (!fault_.empty()) platform::Halt(kFaultExitCode);
  if (before_input_) before_input_(machine);
  ForwardingHost::Poll(machine, kind);
}

}  // namespace game_checks
