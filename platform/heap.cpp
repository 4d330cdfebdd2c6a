#include "platform/heap.h"

#include "platform/halt.h"
#include "platform/pc/machine.h"

namespace platform {

namespace {
constexpr std::uint16_t kHeapOverflow = 203;
}  // namespace

void* GetMem(std::size_t size) {
  void* block = pc::CurrentMachine().heap().Allocate(size);
  if (block == nullptr) RunError(kHeapOverflow);
  return block;
}

void FreeMem(void* block, std::size_t size) { pc::CurrentMachine().heap().Release(block, size); }

}  // namespace platform
