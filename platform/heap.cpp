/*
 * Forwards record allocation to the current machine's heap, ending the program when it returns
 * null, and lends a RecordCache its free list.
 */
#include "platform/heap.h"

#include <cstdint>

#include "pc/machine.h"
#include "platform/halt.h"

namespace platform {

void HeapOverflow() {
  constexpr std::uint16_t kHeapOverflow = 203;
  // The source location is taken here, so the report names this line whichever allocation failed.
  RunError(kHeapOverflow);
}

void* GetMem(std::size_t size) {
  void* block = pc::CurrentMachine().heap().Allocate(size);
  if (block == nullptr) [[unlikely]]
    HeapOverflow();
  return block;
}

void FreeMem(void* block, std::size_t size) { pc::CurrentMachine().heap().Release(block, size); }

namespace internal {

void* BorrowFreeList(std::size_t size) { return pc::CurrentMachine().heap().LendFreeList(size); }

// The list travels as a void pointer so that heap.h needs no machine types.
void ReturnFreeList(std::size_t size, void* records, std::uint64_t allocations) {
  pc::CurrentMachine().heap().TakeBackFreeList(
      size, static_cast<pc::RecordHeap::FreeRecord*>(records), allocations);
}

bool HeapTakesBackFreed(std::size_t size) {
  return pc::CurrentMachine().heap().TakesBackFreed(size);
}

}  // namespace internal
}  // namespace platform
