// The solver's benchmark for WebAssembly, where Google Benchmark is not built: the same boards
// as bench_solver, the fast search and the plain one, each the best of a few rounds, with the
// moves made a second. The first round is shown too: the engine starts a function in its quick
// compiler and puts the optimised code in at a later call, so in the page a search that runs
// once may keep the slower code for its whole run. Run by node (make bench-wasm).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/solver_cases.h"
#include "bench/still_host.h"
#include "platform/run.h"

namespace {

using solver::SolveFunction;

void Measure(const char* name, SolveFunction solve, const std::vector<solver::Board>& starts,
             int rounds) {
  double first_seconds = 0;
  double best_seconds = 0;
  std::uint64_t moves = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto began = std::chrono::steady_clock::now();
    moves = bench::SolveAll(solve, starts);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (round == 0) first_seconds = took.count();
    if (round == 0 || took.count() < best_seconds) best_seconds = took.count();
  }
  std::printf("%-32s %9.1f ms (first %9.1f ms) %12llu moves %8.1f M moves/s\n", name,
              best_seconds * 1e3, first_seconds * 1e3, static_cast<unsigned long long>(moves),
              static_cast<double>(moves) / best_seconds / 1e6);
}

}  // namespace

int main() {
  bench::StillHost host(/*has_display=*/false);
  platform::Run run(host);
  platform::CurrentRunScope current(run);
  Measure("hardest_867254301", solver::SolvePuzzle, bench::kHardest1, 5);
  Measure("hardest_647850321", solver::SolvePuzzle, bench::kHardest2, 5);
  Measure("eight_boards_of_20_moves", solver::SolvePuzzle, bench::kTwentyMoves, 50);
  Measure("plain_hardest_867254301", solver::PlainSolvePuzzle, bench::kHardest1, 1);
  Measure("plain_hardest_647850321", solver::PlainSolvePuzzle, bench::kHardest2, 1);
  Measure("plain_eight_boards_of_20_moves", solver::PlainSolvePuzzle, bench::kTwentyMoves, 10);
  return 0;
}
