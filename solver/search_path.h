#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/heap.h"
#include "solver/board.h"

namespace solver {

// One position on the line of moves the search is following; a heap record owned by its path.
struct PathNode {
  Board board;        // the working board just before this node's move (the start board first)
  BlankMove move;     // the move made here; kNoMove for the start position
  std::uint8_t tile;  // the tile slid into the blank by the move; 0 for the start position
  std::uint8_t cell;  // where the blank stands after the move
  PathNode* prev;
  PathNode* next;
};

// A doubly linked list of PathNodes: the start position, then one node per move. `tail` means
// something only while `head` is set.
struct SearchPath {
  PathNode* head = nullptr;
  PathNode* tail = nullptr;
};

// Starts an empty path with the start position's node; does nothing to a path that has nodes.
void StartPath(SearchPath& path, Board board, std::uint8_t tile, std::uint8_t cell);

// Frees every node, first to last, and leaves the path empty.
void FreePath(SearchPath& path);

// Nodes from a record cache rather than straight from the heap, for the search's deepest
// levels, which make and take back most of its moves.
using NodeCache = platform::RecordCache<PathNode>;

// Links a new node for one move behind the tail. The path must have been started. Inline, as
// RemoveLastNode, since the search does both for every move it makes.
inline void AppendNode(SearchPath& path, Board board, BlankMove move, std::uint8_t tile,
                       std::uint8_t cell) {
  PathNode* node = platform::New<PathNode>(board, move, tile, cell, path.tail, nullptr);
  path.tail->next = node;
  path.tail = node;
}

// AppendNode for the search's last levels, which keep the path's tail in a register instead of
// a SearchPath in memory, and their board too, given as cells 1 to 8, a byte each with cell 1
// lowest, and cell 9: links a new node behind `tail` and returns it. The fields are written in
// place, where a Board argument would first be assembled in memory and copied from there.
inline PathNode* AppendNode(PathNode* tail, NodeCache& nodes, std::uint64_t cells_1_to_8,
                            std::uint8_t cell_9, BlankMove move, std::uint8_t tile,
                            std::uint8_t cell) {
  static_assert(std::endian::native == std::endian::little);
  PathNode* node = nodes.NewUnset();
  std::memcpy(node->board.cells.data(), &cells_1_to_8, sizeof cells_1_to_8);
  node->board[9] = cell_9;
  node->move = move;
  node->tile = tile;
  node->cell = cell;
  node->prev = tail;
  node->next = nullptr;
  tail->next = node;
  return node;
}

// Unlinks and frees the tail node; does nothing to an empty path.
inline void RemoveLastNode(SearchPath& path) {
  if (path.head == nullptr) return;
  PathNode* removed = path.tail;
  if (removed == path.head) {  // the only node (its `next` is null)
    path.head = nullptr;
    path.tail = nullptr;
  } else {
    path.tail = removed->prev;
    path.tail->next = nullptr;
  }
  platform::Dispose(removed);
}
// RemoveLastNode for the last levels: unlinks `last` from `tail`, the node before it, and
// frees it.
inline void RemoveLastNode(PathNode* tail, PathNode* last, NodeCache& nodes) {
  tail->next = nullptr;
  nodes.Dispose(last);
}

}  // namespace solver
