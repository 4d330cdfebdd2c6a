#include "solver/search_path.h"

#include "platform/heap.h"

namespace solver {
namespace {

PathNode* NewNode(Board board, BlankMove move, std::uint8_t tile, std::uint8_t cell) {
  PathNode* node = platform::New<PathNode>();
  node->board = board;
  node->move = move;
  node->tile = tile;
  node->cell = cell;
  node->prev = nullptr;
  node->next = nullptr;
  return node;
}

}  // namespace

void StartPath(SearchPath& path, Board board, std::uint8_t tile, std::uint8_t cell) {
  if (path.head != nullptr) return;
  PathNode* node = NewNode(board, kNoMove, tile, cell);
  path.head = node;
  path.tail = node;
}

void AppendNode(SearchPath& path, Board board, BlankMove move, std::uint8_t tile,
                std::uint8_t cell) {
  PathNode* node = NewNode(board, move, tile, cell);
  path.tail->next = node;
  node->prev = path.tail;
  path.tail = node;
}

void RemoveLastNode(SearchPath& path) {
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

void FreePath(SearchPath& path) {
  while (path.head != nullptr) {
    PathNode* freed = path.head;
    path.head = freed->next;
    if (path.head != nullptr) path.head->prev = nullptr;
    platform::Dispose(freed);
  }
  path.tail = nullptr;  // no stale link left behind for a careless reader
}

}  // namespace solver
