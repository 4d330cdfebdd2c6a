#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "solver/board.h"
#include "solver/search_path.h"

namespace solver {

// Boards in test names and failure messages: the nine values, cell 1 first.
inline void PrintTo(const Board& board, std::ostream* out) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) *out << (cell > 1 ? "," : "") << int{board[cell]};
}

// Where the blank lands after `move` from `cell` on the 3x3 grid, or 0 off the grid; worked
// out from rows and columns, independently of the solver's move table.
inline std::uint8_t NeighbourCell(std::uint8_t cell, BlankMove move) {
  const int row = (cell - 1) / 3;
  const int column = (cell - 1) % 3;
  const int rows[5] = {0, row - 1, row, row + 1, row};
  const int columns[5] = {0, column, column + 1, column, column - 1};
  if (move < 1 || move > 4) return 0;
  if (rows[move] < 0 || rows[move] > 2 || columns[move] < 0 || columns[move] > 2) return 0;
  return static_cast<std::uint8_t>(3 * rows[move] + columns[move] + 1);
}

inline std::uint8_t BlankCellOf(const Board& board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (board[cell] == 0) return cell;
  }
  return 0;
}

// The moves of a path after its first node, in order.
inline std::vector<BlankMove> MovesOf(const SearchPath& path) {
  std::vector<BlankMove> moves;
  for (const PathNode* node = path.head == nullptr ? nullptr : path.head->next; node != nullptr;
       node = node->next) {
    moves.push_back(node->move);
  }
  return moves;
}

// Checks every property a solution path must have: the links both ways, the start node, each
// move's node fields replayed on a board of our own from `start`, `moves` moves in all, ending
// on `goal`. A path of the shortest length has no move undoing the one before; that the search
// never tries one is seen in the number of moves it makes (search_runs.h).
inline void ExpectSolutionPath(const SearchPath& path, const Board& start, const Board& goal,
                               int moves) {
  ASSERT_NE(path.head, nullptr);
  ASSERT_EQ(path.head->prev, nullptr);
  EXPECT_EQ(path.head->move, kNoMove);
  EXPECT_EQ(path.head->tile, 0);
  EXPECT_EQ(path.head->cell, BlankCellOf(start));
  EXPECT_EQ(path.head->board, start);

  Board replay = start;
  int nodes = 1;
  const PathNode* node = path.head;
  for (; node->next != nullptr; node = node->next) {
    const PathNode* moved = node->next;
    ++nodes;
    SCOPED_TRACE(testing::Message() << "node " << nodes);
    ASSERT_EQ(moved->prev, node);
    EXPECT_EQ(moved->board, replay);
    const std::uint8_t landing = NeighbourCell(node->cell, moved->move);
    ASSERT_NE(landing, 0) << "move " << int{moved->move} << " leaves the grid";
    EXPECT_EQ(moved->cell, landing);
    EXPECT_EQ(moved->tile, replay[landing]);
    SwapCells(replay, node->cell, landing);
  }
  EXPECT_EQ(node, path.tail);
  EXPECT_EQ(nodes, moves + 1);
  EXPECT_EQ(replay, goal);

  int backwards = 0;
  for (const PathNode* back = path.tail; back != nullptr; back = back->prev) ++backwards;
  EXPECT_EQ(backwards, nodes);
}

}  // namespace solver
