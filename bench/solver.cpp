// SolvePuzzle on the hardest boards (31 moves from the ordered board) and on a set of 20-move
// boards, and the plain search that follows its steps one by one on the same boards, for the
// ratio: time per solve, and moves made a second (the search allocates a node for each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/solver_cases.h"
#include "bench/still_host.h"
#include "platform/run.h"

namespace {

using solver::SolveFunction;

void Solve(benchmark::State& state, SolveFunction solve, const std::vector<solver::Board>& starts) {
  bench::StillHost host(/*has_display=*/false);
  platform::Run run(host);
  platform::CurrentRunScope current(run);
  std::uint64_t moves = 0;
  for (auto _ : state) moves += bench::SolveAll(solve, starts);
  state.counters["moves_made"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

const SolveFunction kFast = solver::SolvePuzzle;
const SolveFunction kPlain = solver::PlainSolvePuzzle;

}  // namespace

BENCHMARK_CAPTURE(Solve, hardest_867254301, kFast, bench::kHardest1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, hardest_647850321, kFast, bench::kHardest2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, eight_boards_of_20_moves, kFast, bench::kTwentyMoves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, plain_hardest_867254301, kPlain, bench::kHardest1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, plain_hardest_647850321, kPlain, bench::kHardest2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, plain_eight_boards_of_20_moves, kPlain, bench::kTwentyMoves)
    ->Unit(benchmark::kMillisecond);
