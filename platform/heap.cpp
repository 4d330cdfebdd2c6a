/*
 * Forwards each allocation, release and free-list loan to the record heap of the current run,
 * looked up anew on every call, and turns a failed allocation into a runtime error.
 */
#include "platform/heap.h"

#include <cstdint>

#include "platform/halt.h"
#include "platform/run.h"

namespace platform {

void HeapOverflow() {
  constexpr std::uint16_t kHeapOverflow = 203;
  RunError(kHeapOverflow);
}

void* GetMem(std::size_t size) {
  void* block = CurrentRun().heap().Allocate(size);
  if (block == nullptr) [[unlikely]]
    HeapOverflow();
  return block;
}

void FreeMem(void* block, std::size_t size) { CurrentRun().heap().Release(block, size); }

namespace internal {

void* BorrowFreeList(std::size_t size) { return CurrentRun().heap().LendFreeList(size); }

// `allocations` is the number of records the cache took from the lent list, which the heap could
// not count itself.
void ReturnFreeList(std::size_t size, void* records, std::uint64_t allocations) {
  CurrentRun().heap().TakeBackFreeList(size, static_cast<pc::RecordHeap::FreeRecord*>(records),
                                       allocations);
}

bool HeapTakesBackFreed(std::size_t size) { return CurrentRun().heap().TakesBackFreed(size); }

}  // namespace internal
}  // namespace platform
