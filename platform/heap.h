#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

// Ends the program with runtime error 203, the heap overflow report.
[[noreturn]] void HeapOverflow();

// The runtime heap: fixed-size records, allocated one at a time and freed explicitly, from the
// machine's record heap. A request that cannot be met ends the program with runtime error 203
// (heap overflow).
void* GetMem(std::size_t size);
void FreeMem(void* block, std::size_t size);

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

namespace internal {
// The heap's side of a RecordCache: the free list of records of `size` lent and given back with
// the records handed out from it, and whether a record of `size` freed now must go back to the
// heap (it is too large to keep, or the heap is retiring records to reach a lowered limit).
void* BorrowFreeList(std::size_t size);
void ReturnFreeList(std::size_t size, void* records, std::uint64_t allocations);
bool HeapTakesBackFreed(std::size_t size);
}  // namespace internal

// Records of one type from the runtime heap, for a loop that allocates and frees them by the
// million: the heap's free list for their size stays with the cache while it lives, and goes
// back when it goes, a runtime error included. The list's head then stays in a register, where
// the heap's own would be read again after every byte stored to a record. A request that
// cannot be met ends the program with runtime error 203, as GetMem.
//
// Everything on the way of a record is inline and nothing hands the heap the cache's address,
// so that the compiler may keep its fields in registers.
template <typename Record>
class RecordCache {
 public:
  RecordCache()
      : free_(internal::BorrowFreeList(sizeof(Record))),
        to_heap_(internal::HeapTakesBackFreed(sizeof(Record))) {}
  RecordCache(const RecordCache&) = delete;
  RecordCache& operator=(const RecordCache&) = delete;
  ~RecordCache() { internal::ReturnFreeList(sizeof(Record), free_, allocations_); }

  template <typename... Fields>
  Record* New(Fields&&... fields) {
    return ::new (Allocate()) Record{std::forward<Fields>(fields)...};
  }

  // A new record left default-initialised, for a caller that sets every field itself and would
  // otherwise pay for zeroing it first.
  Record* NewUnset() { return ::new (Allocate()) Record; }

  void Dispose(Record* record) {
    record->~Record();
    if (to_heap_) [[unlikely]] {
      FreeMem(record, sizeof(Record));
      to_heap_ = internal::HeapTakesBackFreed(sizeof(Record));
      return;
    }
    // A free record's first bytes hold the address of the next free record of its size, as the
    // heap keeps its own lists.
    std::memcpy(static_cast<void*>(record), static_cast<const void*>(&free_), sizeof free_);
    free_ = record;
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(record, sizeof(Record));
#endif
  }

 private:
  void* Allocate() {
    if (free_ == nullptr) [[unlikely]]
      return GetMem(sizeof(Record));
    void* record = free_;
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(record, sizeof(Record));
#endif
    std::memcpy(static_cast<void*>(&free_), record, sizeof free_);
    ++allocations_;
    return record;
  }

  void* free_;
  bool to_heap_;
  std::uint64_t allocations_ = 0;  // from `free_`; the heap counts those it serves itself
};

}  // namespace platform
