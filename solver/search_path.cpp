/*
 * Creates and destroys whole paths: StartPath makes the first node both head and tail, the state
 * AppendNode builds on.
 */
#include "solver/search_path.h"

#include "platform/heap.h"

namespace solver {

void StartPath(SearchPath& path, Board board, std::uint8_t tile, std::uint8_t cell) {
  if (path.head != nullptr) return;
  PathNode* node = platform::New<PathNode>(board, kNoMove, tile, cell, nullptr, nullptr);
  path.head = node;
  path.tail = node;
}

void FreePath(SearchPath& path) {
  while (path.head != nullptr) {
    PathNode* freed = path.head;
    // The next link is read out before the node that holds it is freed.
    path.head = freed->next;
    if (path.head != nullptr) path.head->prev = nullptr;
    platform::Dispose(freed);
  }
  path.tail = nullptr;  // no stale link left behind for a careless reader
}

}  // namespace solver
