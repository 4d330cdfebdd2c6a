// SolvePuzzle on the hardest boards (31 moves from the ordered goal) and on 20-move boards:
// time per solve and moves made (heap nodes allocated) per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/machine.h"
#include "solver/search.h"

namespace {

// A machine without a display whose console goes nowhere: only the search is measured.
class QuietHost final : public pc::Host {
 public:
  bool HasDisplay() const override { return false; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine&, std::uint32_t) override {}
  void Poll(pc::Machine&, pc::PollKind) override {}
  bool WriteConsole(pc::ConsoleStream, std::string_view) override { return true; }
};

// Solves each board of `starts` to the ordered board, per iteration. The search allocates one
// node per move it makes, so the heap's count of records handed out is the count of moves made.
void Solve(benchmark::State& state, const std::vector<solver::Board>& starts) {
  QuietHost host;
  pc::Machine machine(host);
  pc::CurrentMachineScope current(machine);
  std::int16_t moves = 0;
  for (auto _ : state) {
    for (const solver::Board& start : starts) {
      solver::SearchPath path;
      solver::SolvePuzzle(start, solver::kOrderedBoard, path, moves);
      benchmark::DoNotOptimize(path.head);
      solver::FreePath(path);
    }
  }
  state.counters["solution"] = moves;
  state.counters["moves_made"] = benchmark::Counter(
      static_cast<double>(machine.heap().RecordsHandedOut()), benchmark::Counter::kIsRate);
}

const std::vector<solver::Board> kHardest1 = {{{8, 6, 7, 2, 5, 4, 3, 0, 1}}};
const std::vector<solver::Board> kHardest2 = {{{6, 4, 7, 8, 5, 0, 3, 2, 1}}};
// Boards 20 moves from the ordered board, picked at random from a breadth-first table.
const std::vector<solver::Board> kTwentyMoves = {
    {{1, 7, 0, 4, 3, 6, 8, 2, 5}}, {{3, 6, 0, 2, 5, 7, 1, 8, 4}}, {{0, 8, 6, 3, 2, 5, 1, 7, 4}},
    {{4, 6, 3, 7, 2, 5, 1, 8, 0}}, {{2, 1, 3, 4, 0, 6, 8, 5, 7}}, {{0, 2, 6, 7, 4, 8, 1, 3, 5}},
    {{6, 3, 8, 1, 7, 5, 0, 4, 2}}, {{6, 2, 8, 4, 1, 3, 7, 5, 0}}};

}  // namespace

BENCHMARK_CAPTURE(Solve, hardest_867254301, kHardest1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, hardest_647850321, kHardest2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, eight_boards_of_20_moves, kTwentyMoves)->Unit(benchmark::kMillisecond);
