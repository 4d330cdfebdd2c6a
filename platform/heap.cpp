#include "platform/heap.h"

#include <cstdint>

#include "platform/halt.h"

namespace platform {

void HeapOverflow() {
  constexpr std::uint16_t kHeapOverflow = 203;
  RunError(kHeapOverflow);
}

}  // namespace platform
