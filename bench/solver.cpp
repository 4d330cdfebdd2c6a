// SolvePuzzle on the hardest boards (31 moves from the ordered board) and on a set of 20-move
// boards: time per solve, and moves made per second (the search allocates a node for each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/machine.h"
#include "solver/moves.h"
#include "solver/search.h"

namespace {

using solver::BlankMove;
using solver::Board;

// A machine without a display whose console goes nowhere: only the search is measured.
class QuietHost final : public pc::Host {
 public:
  bool HasDisplay() const override { return false; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine&, std::uint32_t) override {}
  void Poll(pc::Machine&, pc::PollKind) override {}
  bool WriteConsole(pc::ConsoleStream, std::string_view) override { return true; }
};

// Counts the moves of every line up to `remaining` moves long from `board`, in the search's
// order, until one reaches `goal`.
bool CountLines(Board& board, std::uint8_t blank, std::uint8_t came_from, int remaining,
                const Board& goal, std::int64_t& moves) {
  for (BlankMove move = solver::kUp; move <= solver::kLeft; ++move) {
    bool legal = false;
    std::uint8_t target = 0;
    solver::CheckMove(board, move, legal, target);
    if (!legal || target == came_from) continue;
    ++moves;
    solver::SwapCells(board, blank, target);
    if (solver::BoardsEqual(board, goal)) return true;
    if (remaining > 1 && CountLines(board, target, blank, remaining - 1, goal, moves)) return true;
    solver::SwapCells(board, blank, target);
  }
  return false;
}

// The moves the search makes from `start` to the ordered board, counted by a plain replica of
// its order: each depth limit in turn.
std::int64_t MovesMade(Board start) {
  std::int64_t moves = 0;
  const std::uint8_t blank = solver::FindBlank(start);
  for (int limit = 1; !CountLines(start, blank, 0, limit, solver::kOrderedBoard, moves);) ++limit;
  return moves;
}

void Solve(benchmark::State& state, const std::vector<Board>& starts) {
  std::int64_t moves_per_round = 0;
  for (const Board& start : starts) moves_per_round += MovesMade(start);
  QuietHost host;
  pc::Machine machine(host);
  pc::CurrentMachineScope current(machine);
  std::int16_t count = 0;
  for (auto _ : state) {
    for (const Board& start : starts) {
      solver::SearchPath path;
      solver::SolvePuzzle(start, solver::kOrderedBoard, path, count);
      benchmark::DoNotOptimize(path.head);
      solver::FreePath(path);
    }
  }
  state.counters["solution"] = count;
  state.counters["moves_made"] = benchmark::Counter(
      static_cast<double>(moves_per_round), benchmark::Counter::kIsIterationInvariantRate);
}

const std::vector<Board> kHardest1 = {{{8, 6, 7, 2, 5, 4, 3, 0, 1}}};
const std::vector<Board> kHardest2 = {{{6, 4, 7, 8, 5, 0, 3, 2, 1}}};
// Boards 20 moves from the ordered board, picked at random from a breadth-first table.
const std::vector<Board> kTwentyMoves = {
    {{1, 7, 0, 4, 3, 6, 8, 2, 5}}, {{3, 6, 0, 2, 5, 7, 1, 8, 4}}, {{0, 8, 6, 3, 2, 5, 1, 7, 4}},
    {{4, 6, 3, 7, 2, 5, 1, 8, 0}}, {{2, 1, 3, 4, 0, 6, 8, 5, 7}}, {{0, 2, 6, 7, 4, 8, 1, 3, 5}},
    {{6, 3, 8, 1, 7, 5, 0, 4, 2}}, {{6, 2, 8, 4, 1, 3, 7, 5, 0}}};

}  // namespace

BENCHMARK_CAPTURE(Solve, hardest_867254301, kHardest1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, hardest_647850321, kHardest2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, eight_boards_of_20_moves, kTwentyMoves)->Unit(benchmark::kMillisecond);
