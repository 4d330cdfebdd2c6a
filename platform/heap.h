#pragma once

#include <cstddef>
#include <new>

namespace platform {

// The runtime heap: fixed-size records, allocated one at a time and freed explicitly. A request
// that cannot be met ends the program with runtime error 203 (heap overflow).
void* GetMem(std::size_t size);
void FreeMem(void* block, std::size_t size);

template <typename Record>
Record* New() {
  return ::new (GetMem(sizeof(Record))) Record{};
}

template <typename Record>
void Dispose(Record* record) {
  record->~Record();
  FreeMem(record, sizeof(Record));
}

}  // namespace platform
