#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "pc/machine.h"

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

// Records of one type from the runtime heap, for a loop that allocates and frees them by the
// million: the heap's free list for their size stays with the cache while it lives (see
// pc::HeapPool), and goes back when it goes, a runtime error included. A request that cannot be
// met ends the program with runtime error 203, as GetMem.
template <typename Record>
class RecordCache {
 public:
  static_assert(pc::Heap::Pooled(sizeof(Record)));

  RecordCache() : pool_(pc::CurrentMachine().heap(), sizeof(Record)) {}

  template <typename... Fields>
  Record* New(Fields&&... fields) {
    void* block = pool_.Allocate();
    if (block == nullptr) [[unlikely]] HeapOverflow();
    return ::new (block) Record{std::forward<Fields>(fields)...};
  }

  // A new record left default-initialised, for a caller that sets every field itself and would
  // otherwise pay for zeroing it first.
  Record* NewUnset() {
    void* block = pool_.Allocate();
    if (block == nullptr) [[unlikely]] HeapOverflow();
    return ::new (block) Record;
  }

  void Dispose(Record* record) {
    record->~Record();
    pool_.Release(record);
  }

 private:
  pc::HeapPool pool_;
};

}  // namespace platform
