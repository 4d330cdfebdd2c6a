#pragma once

#include <cstdint>

#include "platform/heap.h"
#include "solver/board.h"

namespace solver {

// One position on the line of moves the search is following; a heap record owned by its path.
struct PathNode {
  Board board;         // the working board just before this node's move (the start board first)
  BlankMove move;      // the move made here; kNoMove for the start position
  std::uint8_t tile;   // the tile slid into the blank by the move; 0 for the start position
  std::uint8_t cell;   // where the blank stands after the move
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

// Links a new node for one move behind the tail. The path must have been started. Inline, as
// RemoveLastNode, since the search does both for every move it makes.
inline void AppendNode(SearchPath& path, Board board, BlankMove move, std::uint8_t tile,
                       std::uint8_t cell) {
  PathNode* node = platform::New<PathNode>(board, move, tile, cell, path.tail, nullptr);
  path.tail->next = node;
  path.tail = node;
}

// Unlinks and frees the tail node; does nothing to an empty path.
inline void RemoveLastNode(SearchPath& path) {
  if (path.head == nullptr) return;
  if (path.head->next == nullptr) {
    platform::Dispose(path.head);
    path.head = nullptr;
    path.tail = nullptr;
    return;
  }
  PathNode* removed = path.tail;
  path.tail = removed->prev;
  path.tail->next = nullptr;
  platform::Dispose(removed);
}

}  // namespace solver
