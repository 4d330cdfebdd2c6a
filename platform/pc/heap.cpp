#include "platform/pc/heap.h"

#include <cstdlib>

namespace pc {

Heap::~Heap() {
  for (auto& [size, blocks] : free_lists_) {
    for (void* block : blocks) std::free(block);
  }
}

void* Heap::Allocate(std::size_t size) {
  if (limit_ && live_records_ >= *limit_) return nullptr;
  std::vector<void*>& free_list = free_lists_[size];
  void* block = nullptr;
  if (!free_list.empty()) {
    block = free_list.back();
    free_list.pop_back();
  } else {
    block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
  }
  ++live_records_;
  return block;
}

void Heap::Release(void* block, std::size_t size) {
  if (block == nullptr) return;
  free_lists_[size].push_back(block);
  --live_records_;
}

}  // namespace pc
