// The search against a breadth-first oracle: a table of every board's distance to a goal gives
// the first shortest line in move order (from each board, the first legal move that brings it
// one step closer), which the iterative deepening must find exactly. The plain search runs
// beside it and must have made exactly as many moves: a change to the pruning or to the order
// of the moves at any depth changes that number even where the path stays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/run.h"
#include "tests/solver/path_checks.h"
#include "tests/solver/search_runs.h"

namespace solver {
namespace {

constexpr int kBoardCount = 362880;  // 9!
constexpr std::int8_t kUnreached = -1;

// The board's place in the lexicographic order of all arrangements of 0..8.
int RankOf(const Board& board) {
  int rank = 0;
  for (std::size_t i = 0; i < 9; ++i) {
    int smaller_later = 0;
    for (std::size_t j = i + 1; j < 9; ++j) smaller_later += board.cells[j] < board.cells[i];
    rank = rank * static_cast<int>(9 - i) + smaller_later;
  }
  return rank;
}

Board Slid(Board board, std::uint8_t blank, std::uint8_t landing) {
  SwapCells(board, blank, landing);
  return board;
}

// Every board's distance in moves to one goal, by breadth-first search from the goal.
class DistanceTable {
 public:
  explicit DistanceTable(const Board& goal) : distances_(kBoardCount, kUnreached) {
    std::deque<Board> frontier{goal};
    distances_[static_cast<std::size_t>(RankOf(goal))] = 0;
    while (!frontier.empty()) {
      const Board board = frontier.front();
      frontier.pop_front();
      const std::int8_t next_distance = static_cast<std::int8_t>(DistanceOf(board) + 1);
      const std::uint8_t blank = BlankCellOf(board);
      for (BlankMove move = kUp; move <= kLeft; ++move) {
        const std::uint8_t landing = NeighbourCell(blank, move);
        if (landing == 0) continue;
        const Board next = Slid(board, blank, landing);
        std::int8_t& distance = distances_[static_cast<std::size_t>(RankOf(next))];
        if (distance != kUnreached) continue;
        distance = next_distance;
        frontier.push_back(next);
      }
    }
  }

  std::int8_t DistanceOf(const Board& board) const {
    return distances_[static_cast<std::size_t>(RankOf(board))];
  }
  std::size_t ReachedCount() const {
    return static_cast<std::size_t>(
        std::count_if(distances_.begin(), distances_.end(),
                      [](std::int8_t distance) { return distance != kUnreached; }));
  }

  // From `start`, again and again the first move in the order up, right, down, left that
  // brings the board one move closer.
  std::vector<BlankMove> FirstShortestLine(Board board) const {
    std::vector<BlankMove> line;
    for (std::int8_t distance = DistanceOf(board); distance > 0; --distance) {
      const std::uint8_t blank = BlankCellOf(board);
      for (BlankMove move = kUp; move <= kLeft; ++move) {
        const std::uint8_t landing = NeighbourCell(blank, move);
        if (landing == 0 || DistanceOf(Slid(board, blank, landing)) != distance - 1) continue;
        line.push_back(move);
        board = Slid(board, blank, landing);
        break;
      }
    }
    return line;
  }

 private:
  std::vector<std::int8_t> distances_;
};

class OracleTest : public testing::Test {
 protected:
  // Solves `start` to `goal` with the fast search and the plain one, which must agree move for
  // move and record for record, and checks the path against the oracle's line.
  void ExpectOracleSolution(const Board& start, const Board& goal,
                            const std::vector<BlankMove>& oracle_line) {
    SCOPED_TRACE(testing::PrintToString(start) + " to " + testing::PrintToString(goal));
    const SearchRun run = ExpectSearchesAgree(start, goal, pc_.run().heap());
    EXPECT_EQ(run.moves, oracle_line);
    EXPECT_EQ(run.count, oracle_line.empty() ? 1 : static_cast<std::int16_t>(oracle_line.size()));
  }

  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope current_{pc_.run()};
};

TEST_F(OracleTest, EveryBoardWithinFourteenMovesOfTheOrderedBoard) {
  const DistanceTable table(kOrderedBoard);
  // Half of all arrangements can be reached; the other half has the wrong parity, which the
  // search never meets since both of the program's boards start ordered.
  ASSERT_EQ(table.ReachedCount(), static_cast<std::size_t>(kBoardCount / 2));
  std::array<std::uint8_t, 9> values{};
  std::iota(values.begin(), values.end(), std::uint8_t{0});
  int solved = 0;
  do {
    const Board start{values};
    const std::int8_t distance = table.DistanceOf(start);
    if (distance == kUnreached || distance > 14) continue;
    ExpectOracleSolution(start, kOrderedBoard, table.FirstShortestLine(start));
    ++solved;
    if (HasFailure()) return;
  } while (std::next_permutation(values.begin(), values.end()));
  // The 8-puzzle's known counts of boards 0, 1, ..., 14 moves from the ordered one:
  // 1 + 2 + 4 + 8 + 16 + 20 + 39 + 62 + 116 + 152 + 286 + 396 + 748 + 1024 + 1893.
  EXPECT_EQ(solved, 4767);
}

// Renames the tiles of `board` so that `goal` becomes the goal with the same blank cell and the
// tiles 1..8 in order around it: the moves between two boards do not depend on the tiles'
// names, so nine tables serve every goal.
Board RenamedFor(const Board& board, const Board& goal) {
  std::array<std::uint8_t, 9> new_name{};
  std::uint8_t next_name = 1;
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (goal[cell] != 0) new_name[goal[cell]] = next_name++;
  }
  Board renamed = board;
  for (std::uint8_t cell = 1; cell <= 9; ++cell) renamed[cell] = new_name[board[cell]];
  return renamed;
}

// 200 pairs in four seeded shards, which the test runner can run side by side.
class RandomPairsTest : public OracleTest, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomPairsTest, SolvesSeededRandomPairsUpToTwentyFourMovesApart) {
  std::map<std::uint8_t, DistanceTable> tables;  // by the goal's blank cell
  std::mt19937 random(GetParam());
  std::array<std::uint8_t, 9> values{};
  std::iota(values.begin(), values.end(), std::uint8_t{0});
  int pairs = 0;
  int longest = 0;
  while (pairs < 50) {
    std::shuffle(values.begin(), values.end(), random);
    const Board goal{values};
    std::shuffle(values.begin(), values.end(), random);
    const Board start{values};
    const std::uint8_t blank = BlankCellOf(goal);
    const Board canonical_goal = RenamedFor(goal, goal);
    const DistanceTable& table = tables.try_emplace(blank, canonical_goal).first->second;
    const Board renamed_start = RenamedFor(start, goal);
    const std::int8_t distance = table.DistanceOf(renamed_start);
    if (distance == kUnreached || distance > 24) continue;  // not a pair the program can meet
    ExpectOracleSolution(start, goal, table.FirstShortestLine(renamed_start));
    longest = std::max(longest, int{distance});
    ++pairs;
    if (HasFailure()) return;
  }
  EXPECT_GE(longest, 22) << "the pairs should reach deep searches";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPairsTest, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace solver
