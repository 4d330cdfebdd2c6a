#include "app/scramble.h"

#include <cstdint>

#include "app/boards.h"
#include "platform/random.h"
#include "solver/board.h"
#include "solver/moves.h"

namespace app {
namespace {

constexpr int kRepetitions = 60;
constexpr std::uint16_t kDirectionCount = 5;  // no move, up, right, down, left

// Draws until the direction keeps the blank on the board and is not the barred one; no move is
// always taken.
solver::BlankMove DrawDirection(std::uint8_t blank, solver::BlankMove barred) {
  while (true) {
    const auto direction = static_cast<solver::BlankMove>(platform::Random(kDirectionCount));
    if (direction == solver::kNoMove) return direction;
    if (solver::LandingCell(blank, direction) != solver::kNoCell && direction != barred) {
      return direction;
    }
  }
}

}  // namespace

void ScrambleBoard() {
  platform::Randomize();
  solver::BlankMove barred = solver::kNoMove;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    const std::uint8_t blank = solver::FindBlankOrNoCell(State().PlayBoard);
    if (blank == solver::kNoCell) continue;
    const solver::BlankMove direction = DrawDirection(blank, barred);
    if (direction == solver::kNoMove) continue;
    // The tile in the cell where the blank lands slides into the blank's cell.
    SlideTile(State().PlayBoard, kPlayBoardLeft, solver::LandingCell(blank, direction));
    barred = solver::ReverseMove(direction);
  }
}

}  // namespace app
