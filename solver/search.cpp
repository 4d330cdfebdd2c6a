#include "solver/search.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/console.h"
#include "solver/moves.h"

namespace solver {
namespace {

constexpr int kFieldWidth = 4;

// A board packed four bits a cell, cell c in bits 4 (c - 1) to 4 c - 1, so that the working
// board lives in a register: a slide is two bit operations and the goal test one comparison.
// (Byte-wise cell writes followed by whole-board reads would stall on every move.)
// (Unpacking relies on the little-endian byte order of every machine the program is built for.)
static_assert(std::endian::native == std::endian::little);
class PackedBoard {
 public:
  explicit PackedBoard(Board board) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell) bits_ |= std::uint64_t{board[cell]} << Shift(cell);
  }

  // Spreads the nibbles of cells 1..8 over eight bytes in three mask steps (cell 9 apart):
  // no per-cell loop on the search's hottest path.
  Board Unpacked() const {
    std::uint64_t bytes = bits_ & 0xFFFF'FFFFu;
    bytes = (bytes | bytes << 16) & 0x0000'FFFF'0000'FFFFu;
    bytes = (bytes | bytes << 8) & 0x00FF'00FF'00FF'00FFu;
    bytes = (bytes | bytes << 4) & 0x0F0F'0F0F'0F0F'0F0Fu;
    Board board;
    std::memcpy(board.cells.data(), &bytes, sizeof bytes);
    board[9] = (*this)[9];
    return board;
  }

  std::uint8_t operator[](std::uint8_t cell) const {
    return static_cast<std::uint8_t>((bits_ >> Shift(cell)) & 0xF);
  }

  // Exchanges the blank in `blank` with the tile in `other`: the same in both directions.
  void SwapWithBlank(std::uint8_t blank, std::uint8_t other) {
    const std::uint64_t tile = (*this)[other];
    bits_ ^= (tile << Shift(other)) | (tile << Shift(blank));
  }

  bool operator==(const PackedBoard&) const = default;

 private:
  static constexpr unsigned Shift(std::uint8_t cell) { return 4u * (cell - 1u); }

  std::uint64_t bits_ = 0;
};

// The moves the search may make from a blank cell, given the cell the blank came from (0 at
// the start position): for each move tried last (0 for none yet), the next move in the order
// up, right, down, left that keeps the blank on the grid and does not step straight back, or
// kNoMoveLeft. One lookup replaces the legality and no-reversal tests of every move tried.
constexpr BlankMove kNoMoveLeft = kLeft + 1;
using NextMoveTable = std::array<std::array<std::array<BlankMove, kNoMoveLeft>, 10>, 10>;

constexpr NextMoveTable MakeNextMoveTable() {
  NextMoveTable table{};
  for (std::uint8_t blank = 1; blank <= 9; ++blank) {
    for (std::uint8_t came_from = 0; came_from <= 9; ++came_from) {
      for (BlankMove tried = kNoMove; tried <= kLeft; ++tried) {
        BlankMove next = static_cast<BlankMove>(tried + 1);
        while (next <= kLeft && (LandingCell(blank, next) == kNoCell ||
                                 LandingCell(blank, next) == came_from)) {
          ++next;
        }
        table[blank][came_from][tried] = next;
      }
    }
  }
  return table;
}
constexpr NextMoveTable kNextMoves = MakeNextMoveTable();

// The search's state between steps: the working board with its blank and the cell the blank
// came from kept at hand, the number of moves on the path, and the move the tail node tried
// last.
class Search {
 public:
  Search(SearchPath& path, Board start, std::uint8_t blank)
      : path_(path), working_(start), blank_(blank) {}

  std::int16_t depth() const { return depth_; }
  bool Reached(const PackedBoard& goal) const { return working_ == goal; }

  // The tail's next move to try, kNoMoveLeft when it has tried them all.
  BlankMove NextMove() { return tried_ = kNextMoves[blank_][came_from_][tried_]; }

  void Make(BlankMove move) {
    const std::uint8_t target = TargetCell(blank_, move);
    ++depth_;
    AppendNode(path_, working_.Unpacked(), move, working_[target], target);
    working_.SwapWithBlank(blank_, target);
    came_from_ = blank_;
    blank_ = target;
    tried_ = kNoMove;
  }

  // Puts the tail's tile back and removes the tail; the node before it goes on with the move
  // after the one taken back.
  void TakeBack() {
    --depth_;
    const PathNode* removed = path_.tail;
    const PathNode* back_to = removed->prev;
    working_.SwapWithBlank(removed->cell, back_to->cell);
    blank_ = back_to->cell;
    came_from_ = back_to->prev != nullptr ? back_to->prev->cell : kNoCell;
    tried_ = removed->move;
    RemoveLastNode(path_);
  }

  // Starts the start position's moves over, for a search one move deeper.
  void Restart() { tried_ = kNoMove; }

 private:
  SearchPath& path_;
  PackedBoard working_;
  std::uint8_t blank_;
  std::uint8_t came_from_ = kNoCell;
  std::int16_t depth_ = 0;
  BlankMove tried_ = kNoMove;
};

}  // namespace

void SolvePuzzle(Board start, Board goal, SearchPath& path, std::int16_t& count) {
  count = 1;
  const Board working = start;
  PrintBoard(working);
  if (BoardsEqual(working, goal)) return;
  const std::uint8_t blank = FindBlank(working);
  StartPath(path, working, working[blank], blank);
  const PackedBoard packed_goal(goal);
  Search search(path, working, blank);
  for (;;) {
    const BlankMove move = search.NextMove();
    if (move != kNoMoveLeft) {
      search.Make(move);
      if (search.Reached(packed_goal)) return;
      if (search.depth() == count) search.TakeBack();
    } else if (path.tail == path.head) {
      ++count;  // every line up to this limit has failed: search one move deeper
      search.Restart();
    } else {
      search.TakeBack();
    }
  }
}

void PrintBoard(Board board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (cell % 3 == 1) platform::WriteLineBreak();
    platform::WriteNumber(board[cell], kFieldWidth);
  }
}

}  // namespace solver
