#include "solver/search.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/console.h"
#include "solver/moves.h"

namespace solver {
namespace {

constexpr int kFieldWidth = 4;

// The working board packed four bits a cell, cell c in bits 4 (c - 1) to 4 c - 1, so that it
// lives in a register: a slide is two bit operations and the goal test one comparison, where
// byte-wise cell writes followed by whole-board reads would stall the processor at every move.
// Unpacking relies on the little-endian byte order of every machine the program is built for.
static_assert(std::endian::native == std::endian::little);
class PackedBoard {
 public:
  explicit PackedBoard(Board board) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell) {
      bits_ |= std::uint64_t{board[cell]} << Shift(cell);
    }
  }

  // Spreads the nibbles of cells 1..8 over eight bytes, cell 1 lowest, in three mask steps:
  // no per-cell loop on the search's hottest path.
  std::uint64_t FirstEightAsBytes() const {
    std::uint64_t bytes = bits_ & 0xFFFF'FFFFu;
    bytes = (bytes | bytes << 16) & 0x0000'FFFF'0000'FFFFu;
    bytes = (bytes | bytes << 8) & 0x00FF'00FF'00FF'00FFu;
    return (bytes | bytes << 4) & 0x0F0F'0F0F'0F0F'0F0Fu;
  }
  Board Unpacked() const {
    const std::uint64_t bytes = FirstEightAsBytes();
    Board board;
    std::memcpy(board.cells.data(), &bytes, sizeof bytes);
    board[9] = (*this)[9];
    return board;
  }

  std::uint8_t operator[](std::uint8_t cell) const {
    return static_cast<std::uint8_t>((bits_ >> Shift(cell)) & 0xF);
  }

  // Exchanges the blank in `blank` with the tile in `other` (SwapCells of the two): the same
  // operation makes a move and takes it back.
  void SwapWithBlank(std::uint8_t blank, std::uint8_t other) {
    const std::uint64_t tile = (*this)[other];
    bits_ ^= (tile << Shift(other)) | (tile << Shift(blank));
  }

  // The board after `tile` moved between the two cells whose units are `units`.
  PackedBoard Moved(std::uint8_t tile, std::uint64_t units) const {
    PackedBoard moved = *this;
    moved.bits_ ^= tile * units;
    return moved;
  }
  // The lowest bit of a cell's nibble.
  static constexpr std::uint64_t Unit(std::uint8_t cell) { return std::uint64_t{1} << Shift(cell); }

  bool operator==(const PackedBoard&) const = default;

 private:
  static constexpr unsigned Shift(std::uint8_t cell) { return 4u * (cell - 1u); }

  std::uint64_t bits_ = 0;
};

// The moves the blank may make from a cell, given the cell it came from (0 at the start
// position): those that keep it on the grid and do not step straight back. One lookup replaces
// the legality and no-reversal tests of every move tried.
constexpr BlankMove kMovesExhausted = kLeft + 1;

// For each move tried last (0 for none yet), the next such move in the order up, right, down,
// left, or kMovesExhausted.
using NextMoveTable = std::array<std::array<std::array<BlankMove, kMovesExhausted>, 10>, 10>;

constexpr NextMoveTable MakeNextMoveTable() {
  NextMoveTable table{};
  for (std::uint8_t blank = 1; blank <= 9; ++blank) {
    for (std::uint8_t came_from = 0; came_from <= 9; ++came_from) {
      for (BlankMove tried = kNoMove; tried <= kLeft; ++tried) {
        BlankMove next = static_cast<BlankMove>(tried + 1);
        while (next <= kLeft &&
               (LandingCell(blank, next) == kNoCell || LandingCell(blank, next) == came_from)) {
          ++next;
        }
        table[blank][came_from][tried] = next;
      }
    }
  }
  return table;
}
constexpr NextMoveTable kNextMoves = MakeNextMoveTable();

// The same moves listed, for a node of the last levels of a pass, which tries them all in one
// run. With each move come its landing cell and what the exchange of the two cells does to the
// board, packed and as bytes (see TryLines): the tile moves from the landing cell into the
// blank's, so the units of the two cells, multiplied by the tile, are the bits that change, one
// multiplication in place of two shifts by a variable amount. Cell 9 has no byte unit: that
// form leaves it out.
struct MoveStep {
  std::uint64_t packed_units;
  std::uint64_t byte_units;
  std::uint8_t target;
  BlankMove move;
};
struct MoveList {
  std::uint8_t count;
  std::array<MoveStep, 4> steps;
};
using MoveListTable = std::array<std::array<MoveList, 10>, 10>;

constexpr std::uint64_t ByteUnit(std::uint8_t cell) {
  return cell <= 8 ? std::uint64_t{1} << (8u * (cell - 1u)) : 0;
}

constexpr MoveListTable MakeMoveListTable() {
  MoveListTable table{};
  for (std::uint8_t blank = 1; blank <= 9; ++blank) {
    for (std::uint8_t came_from = 0; came_from <= 9; ++came_from) {
      MoveList& list = table[blank][came_from];
      for (BlankMove move = kNextMoves[blank][came_from][kNoMove]; move != kMovesExhausted;
           move = kNextMoves[blank][came_from][move]) {
        const std::uint8_t target = LandingCell(blank, move);
        list.steps[list.count] = {PackedBoard::Unit(blank) | PackedBoard::Unit(target),
                                  ByteUnit(blank) | ByteUnit(target), target, move};
        ++list.count;
      }
    }
  }
  return table;
}
constexpr MoveListTable kMoveLists = MakeMoveListTable();

// The cell the blank stood in before `move` brought it to `cell`; 0 for no move.
using CameFromTable = std::array<std::array<std::uint8_t, kMovesExhausted>, 10>;

constexpr CameFromTable MakeCameFromTable() {
  CameFromTable table{};
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    for (BlankMove move = kUp; move <= kLeft; ++move) {
      table[cell][move] = LandingCell(cell, ReverseMove(move));
    }
  }
  return table;
}
constexpr CameFromTable kCameFrom = MakeCameFromTable();

// The last levels of a pass, where the search spends most of its time (a node has fewer than
// two moves on average, so the moves at the limit are a good part of all, those one short of it
// the next part, and so on): the lines of `kLevels` more moves from `tail`, the path's last
// node, whose blank stands in `blank` after coming from `came_from`. The levels are unrolled
// into nested loops, each node's moves made, tested and taken back in one run from the same
// board, with the state in locals: the tail is a pointer handed down, not a SearchPath, so no
// store to a node makes the compiler read it back. The board comes twice: packed, to read tiles
// and test for the goal, and its cells 1 to 8 as bytes (`first_eight`), as the nodes store
// them, each kept up to date by one exchange a move instead of being converted for every node.
// Returns the last node of the line that reached `goal`, its nodes linked behind `tail`; null
// when none did, the nodes behind `tail` then all freed again.
template <int kLevels>
[[gnu::always_inline]] inline PathNode* TryLines(PathNode* tail, NodeCache& nodes,
                                                 PackedBoard board, std::uint64_t first_eight,
                                                 PackedBoard goal, std::uint8_t blank,
                                                 std::uint8_t came_from) {
  const MoveList& list = kMoveLists[blank][came_from];
  const std::uint8_t ninth = board[9];
  const MoveStep* const end = list.steps.data() + list.count;
  for (const MoveStep* step = list.steps.data(); step != end; ++step) {
    const std::uint8_t tile = board[step->target];
    PathNode* node = AppendNode(tail, nodes, first_eight, ninth, step->move, tile, step->target);
    const PackedBoard after = board.Moved(tile, step->packed_units);
    if (after == goal) return node;
    if constexpr (kLevels > 1) {
      if (PathNode* reached =
              TryLines<kLevels - 1>(node, nodes, after, first_eight ^ tile * step->byte_units, goal,
                                    step->target, blank)) {
        return reached;
      }
    }
    RemoveLastNode(tail, node, nodes);
  }
  return nullptr;
}

// TryLines for the last kLevels levels of a pass, with a node cache holding the heap's free
// nodes, which can stay in registers; the path's tail is brought up to date and the cache gives
// its nodes back on the way out, by return or by a runtime error. Not inlined, one function for
// each number of levels, so that its loops have the registers to themselves; and, being a call of
// its own, it runs optimised in WebAssembly as soon as the engine has compiled it so, where code
// inlined into SolvePuzzle would wait for the next search (see solver/CMakeLists.txt).
template <int kLevels>
[[gnu::noinline]] bool FinishPassWithCache(SearchPath& path, PackedBoard board, PackedBoard goal,
                                           std::uint8_t blank, std::uint8_t came_from) {
  NodeCache nodes;
  const std::uint64_t first_eight = board.FirstEightAsBytes();
  PathNode* reached = nullptr;
  try {
    reached = TryLines<kLevels>(path.tail, nodes, board, first_eight, goal, blank, came_from);
  } catch (...) {
    // The line being followed when the heap ran out stays linked: it ends the path.
    while (path.tail->next != nullptr) path.tail = path.tail->next;
    throw;
  }
  if (reached != nullptr) path.tail = reached;
  return reached != nullptr;
}

// Six levels: with fewer, the general loop above them makes more of the moves (five levels
// measured 4% slower, four 11%); eight or ten gained under 2% for over a third more code.
constexpr std::int16_t kFinishedLevels = 6;

// The last `levels` levels of a pass, `levels` from 1 to kLevels: picks the instance of
// FinishPassWithCache for that many, which tries the lines with TryLines.
template <int kLevels = kFinishedLevels>
bool FinishPass(std::int16_t levels, SearchPath& path, PackedBoard board, PackedBoard goal,
                std::uint8_t blank, std::uint8_t came_from) {
  if constexpr (kLevels > 1) {
    if (levels < kLevels) {
      return FinishPass<kLevels - 1>(levels, path, board, goal, blank, came_from);
    }
  }
  return FinishPassWithCache<kLevels>(path, board, goal, blank, came_from);
}

}  // namespace

// Depth first from the start node, with the tail's state (the blank's cell, the cell it came
// from, the move tried last) kept in locals rather than read back from the nodes, and the depth
// limit too: `count` may share memory with whatever the search writes, and would be read again
// after every store.
void SolvePuzzle(Board start, Board goal, SearchPath& path, std::int16_t& count) {
  count = 1;
  const Board working = start;
  PrintBoard(working);
  if (BoardsEqual(working, goal)) return;
  std::uint8_t blank = FindBlank(working);
  StartPath(path, working, working[blank], blank);

  PackedBoard board(working);
  const PackedBoard target_board(goal);
  std::uint8_t came_from = kNoCell;
  BlankMove tried = kNoMove;
  std::int16_t depth = 0;
  std::int16_t limit = 1;
  for (;;) {
    if (limit - depth <= kFinishedLevels) {
      if (FinishPass(static_cast<std::int16_t>(limit - depth), path, board, target_board, blank,
                     came_from)) {
        return;
      }
    } else {
      tried = kNextMoves[blank][came_from][tried];
      if (tried != kMovesExhausted) {
        const std::uint8_t target = kLandingCells[blank][tried];
        ++depth;
        AppendNode(path, board.Unpacked(), tried, board[target], target);
        board.SwapWithBlank(blank, target);
        came_from = blank;
        blank = target;
        tried = kNoMove;
        if (board == target_board) return;
        continue;
      }
    }
    // The tail has tried all its moves.
    if (path.tail == path.head) {
      // Every line up to the limit has failed: search one move deeper.
      count = ++limit;
      tried = kNoMove;
      continue;
    }
    // Take the tail's move back: its tile goes home, and the node before it goes on with the
    // move after this one.
    --depth;
    const PathNode* removed = path.tail;
    board.SwapWithBlank(blank, came_from);
    blank = came_from;
    came_from = kCameFrom[blank][removed->prev->move];
    tried = removed->move;
    RemoveLastNode(path);
  }
}

void PrintBoard(Board board) {
  for (std::uint8_t cell = 1; cell <= 9; ++cell) {
    if (cell % 3 == 1) platform::WriteLineBreak();
    platform::WriteNumber(board[cell], kFieldWidth);
  }
}

}  // namespace solver
