#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "platform/pc/machine.h"

namespace platform {

// Ends the program with runtime error 203, the heap overflow report.
[[noreturn]] void HeapOverflow();

// The runtime heap: fixed-size records, allocated one at a time and freed explicitly. A request
// that cannot be met ends the program with runtime error 203 (heap overflow). Inline, since the
// solver allocates and frees a record for every move it tries.
inline void* GetMem(std::size_t size) {
  void* block = pc::CurrentMachine().heap().Allocate(size);
  if (block == nullptr) [[unlikely]] HeapOverflow();
  return block;
}

inline void FreeMem(void* block, std::size_t size) {
  pc::CurrentMachine().heap().Release(block, size);
}

// A new record, its fields initialised from `fields` as in `Record{fields...}` (all zero when
// none are given).
template <typename Record, typename... Fields>
Record* New(Fields&&... fields) {
  return ::new (GetMem(sizeof(Record))) Record{std::forward<Fields>(fields)...};
}

template <typename Record>
void Dispose(Record* record) {
  record->~Record();
  FreeMem(record, sizeof(Record));
}

}  // namespace platform
