#include "app/scramble.h"

#include <array>
#include <cstdint>

#include "app/boards.h"
#include "platform/random.h"
#include "solver/board.h"

namespace app {
namespace {

constexpr int kRepetitions = 60;
constexpr std::uint16_t kDirectionCount = 5;  // no move, up, right, down, left

constexpr std::uint8_t Bit(solver::BlankMove move) { return static_cast<std::uint8_t>(1u << move); }

// The directions that would take the blank off the board, by the blank's cell 1..9.
constexpr std::array<std::uint8_t, 10> kLeavingBoard = {
    0,
    Bit(solver::kUp) | Bit(solver::kLeft),    // 1
    Bit(solver::kUp),                         // 2
    Bit(solver::kUp) | Bit(solver::kRight),   // 3
    Bit(solver::kLeft),                       // 4
    0,                                        // 5
    Bit(solver::kRight),                      // 6
    Bit(solver::kDown) | Bit(solver::kLeft),  // 7
    Bit(solver::kDown),                       // 8
    Bit(solver::kRight) | Bit(solver::kDown), // 9
};

struct Step {
  int offset;                // from the blank's cell to the cell whose tile slides into it
  solver::BlankMove undone;  // the direction that would take this step back
};

constexpr std::array<Step, 5> kSteps = {{
    {0, solver::kNoMove},
    {-3, solver::kDown},   // up
    {+1, solver::kLeft},   // right
    {+3, solver::kUp},     // down
    {-1, solver::kRight},  // left
}};

solver::BlankMove DrawDirection(std::uint8_t blank, solver::BlankMove barred) {
  while (true) {
    const auto direction = static_cast<solver::BlankMove>(platform::Random(kDirectionCount));
    if (direction == solver::kNoMove) return direction;
    if ((kLeavingBoard[blank] & Bit(direction)) == 0 && direction != barred) return direction;
  }
}

}  // namespace

void ScrambleBoard() {
  platform::Randomize();
  solver::BlankMove barred = solver::kNoMove;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    const std::uint8_t blank = FindBlankCell(PlayBoard);
    if (blank == kNoBlank) continue;
    const solver::BlankMove direction = DrawDirection(blank, barred);
    if (direction == solver::kNoMove) continue;
    const Step& step = kSteps[direction];
    SlideTile(PlayBoard, kPlayBoardLeft, static_cast<std::uint8_t>(blank + step.offset));
    barred = step.undone;
  }
}

}  // namespace app
