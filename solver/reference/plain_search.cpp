#include "solver/reference/plain_search.h"

#include "solver/moves.h"
#include "solver/search.h"

namespace solver {
namespace {

// Takes the tail's move back: the tile goes home and the node goes. Returns the move taken back,
// after which the node before it goes on.
BlankMove TakeBack(SearchPath& path, Board& working, std::int16_t& depth) {
  --depth;
  SwapCells(working, path.tail->cell, path.tail->prev->cell);
  const BlankMove taken_back = path.tail->move;
  RemoveLastNode(path);
  return taken_back;
}

}  // namespace

void PlainSolvePuzzle(Board start, Board goal, SearchPath& path, std::int16_t& count) {
  count = 1;
  std::int16_t depth = 0;
  Board working = start;
  PrintBoard(working);
  if (BoardsEqual(working, goal)) return;
  const std::uint8_t start_blank = FindBlank(working);
  StartPath(path, working, working[start_blank], start_blank);
  BlankMove next_move = kUp;  // of the current node, the path's tail
  for (;;) {
    if (next_move <= kLeft) {
      const BlankMove move = next_move++;
      bool legal = false;
      std::uint8_t target = 0;
      CheckMove(working, move, legal, target);
      if (!legal) continue;
      if (path.head != path.tail && target == path.tail->prev->cell) continue;  // a reversal
      ++depth;
      const std::uint8_t blank = FindBlank(working);
      AppendNode(path, working, move, working[target], target);
      SwapCells(working, blank, target);
      next_move = kUp;
      if (BoardsEqual(working, goal)) return;
      if (depth == count) next_move = static_cast<BlankMove>(TakeBack(path, working, depth) + 1);
    } else if (path.tail == path.head) {
      ++count;  // every line up to the limit failed: one move deeper
      next_move = kUp;
    } else {
      next_move = static_cast<BlankMove>(TakeBack(path, working, depth) + 1);
    }
  }
}

}  // namespace solver
