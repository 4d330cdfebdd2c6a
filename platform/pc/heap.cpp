/*
 * Carves small records in whole granules from the newest chunk and takes larger ones singly from
 * the system, each kept in a vector that owns it. Both paths return null, with the counts
 * untouched, when the system has no memory.
 */
#include "platform/pc/heap.h"

#include <algorithm>
#include <new>

namespace pc {

// Passes the same alignment as the allocation, which aligned operator new requires.
void Heap::ChunkDeleter::operator()(std::byte* chunk) const {
  ::operator delete(chunk, std::align_val_t{kGranule});
}

Heap::~Heap() {
  // Runs before the members free the chunks, so the system gets back memory it may touch.
  for (Chunk& chunk : chunks_) UnpoisonMemory(chunk.get(), kChunkBytes);
}

void* Heap::AllocateFresh(std::size_t size) {
  const std::size_t size_class = SizeClassOf(size);
  std::byte* block = nullptr;
  if (size_class >= kPooledClasses) {
    block = static_cast<std::byte*>(
        ::operator new(size, std::align_val_t{kGranule}, std::nothrow));
    if (block == nullptr) return nullptr;
    large_blocks_.emplace_back(block);
  } else {
    const std::size_t rounded = (size_class + 1) * kGranule;
    // A tail too short for the record is abandoned. Since chunk_used_ starts at kChunkBytes, the
    // first record also opens a chunk.
    if (chunk_used_ + rounded > kChunkBytes) {
      auto* chunk = static_cast<std::byte*>(
          ::operator new(kChunkBytes, std::align_val_t{kGranule}, std::nothrow));
      if (chunk == nullptr) return nullptr;
      PoisonMemory(chunk, kChunkBytes);
      chunks_.emplace_back(chunk);
      chunk_used_ = 0;
    }
    block = chunks_.back().get() + chunk_used_;
    chunk_used_ += rounded;
    // Only the requested bytes open up: with 16-byte granules, a 20-byte record takes 32 and its
    // last 12 stay poisoned.
    UnpoisonMemory(block, size);
  }
  ++live_records_;
  ++records_handed_out_;
  return block;
}

void Heap::ReleaseLarge(void* block) {
  const auto found = std::find_if(large_blocks_.begin(), large_blocks_.end(),
                                  [block](const Chunk& large) { return large.get() == block; });
  if (found == large_blocks_.end()) return;
  large_blocks_.erase(found);
  --live_records_;
}

}  // namespace pc
