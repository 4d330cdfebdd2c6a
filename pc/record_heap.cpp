/*
 * Does the slower work behind the inline Allocate and Release: carving new records, lending free
 * lists, retiring records and counting live ones. The limit is kept through carved_, which rises
 * with each new record and falls when one is retired, so a new record is refused once carved_
 * reaches it. Free records stay poisoned, so a walk over a list unpoisons each link to read it. No
 * lock is taken, so calls must not overlap.
 */
#include "pc/record_heap.h"

#include <algorithm>
#include <new>

namespace pc {

void RecordHeap::ChunkDeleter::operator()(std::byte* chunk) const {
  // The system allocator gets the chunk back without poison, as the memory's next owner would
  // otherwise trip over marks left here.
  UnpoisonMemory(chunk, kChunkBytes);
  ::operator delete(chunk, std::align_val_t{kGranule});
}

void RecordHeap::LargeBlockDeleter::operator()(std::byte* block) const {
  ::operator delete(block, std::align_val_t{kGranule});
}

std::size_t RecordHeap::LiveRecords() const {
  std::size_t free_records = 0;
  for (const FreeRecord* head : free_lists_) {
    for (const FreeRecord* record = head; record != nullptr;) {
      ++free_records;
      UnpoisonMemory(record, sizeof(FreeRecord));
      const FreeRecord* next = record->next;
      PoisonMemory(record, sizeof(FreeRecord));
      record = next;
    }
  }
  return carved_ - free_records;
}

void RecordHeap::SetLimit(std::optional<std::size_t> records) {
  limit_ = records.value_or(std::numeric_limits<std::size_t>::max());
  // Free records beyond the new limit are retired: reusing them would break it.
  for (FreeRecord*& head : free_lists_) {
    // With 10 carved and 4 of them free, a limit of 8 drops two and is met at once; a limit of 5
    // drops all four, leaves 6 carved and keeps retiring_ set until one more record is released.
    while (carved_ > limit_ && head != nullptr) {
      UnpoisonMemory(head, sizeof(FreeRecord));
      FreeRecord* next = head->next;
      PoisonMemory(head, sizeof(FreeRecord));
      head = next;
      --carved_;
    }
  }
  retiring_ = carved_ > limit_;
}

RecordHeap::FreeRecord* RecordHeap::LendFreeList(std::size_t size) {
  if (!Pooled(size)) return nullptr;
  FreeRecord* records = free_lists_[SizeClassOf(size)];
  free_lists_[SizeClassOf(size)] = nullptr;
  return records;
}

void RecordHeap::TakeBackFreeList(std::size_t size, FreeRecord* records,
                                  std::uint64_t allocations) {
  allocations_ += allocations;
  if (!Pooled(size)) return;  // nothing was lent, and every record freed came back at once
  FreeRecord*& head = free_lists_[SizeClassOf(size)];
  if (head == nullptr || records == nullptr) {
    if (head == nullptr) head = records;
    return;
  }
  // Records freed to the heap meanwhile go behind the returned ones, which were freed later.
  FreeRecord* last = records;
  // Finds the tail and leaves it unpoisoned, because its link is written right after the loop.
  for (;;) {
    UnpoisonMemory(last, sizeof(FreeRecord));
    FreeRecord* next = last->next;
    if (next == nullptr) break;
    PoisonMemory(last, sizeof(FreeRecord));
    last = next;
  }
  last->next = head;
  PoisonMemory(last, sizeof(FreeRecord));
  head = records;
}

void* RecordHeap::AllocateAfresh(std::size_t size) {
  if (carved_ >= limit_) return nullptr;
  void* block = nullptr;
  if (SizeClassOf(size) >= kPooledClasses) {
    block = ::operator new(size, std::align_val_t{kGranule}, std::nothrow);
    if (block == nullptr) return nullptr;
    large_blocks_.emplace_back(static_cast<std::byte*>(block));
  } else {
    block = Carve(size);
    if (block == nullptr) return nullptr;
  }
  ++carved_;
  ++allocations_;
  return block;
}

void* RecordHeap::Carve(std::size_t size) {
  // With a 16-byte granule, 20 bytes fall in class 1 and take 32; a size of 0 takes 16.
  const std::size_t rounded = (SizeClassOf(size) + 1) * kGranule;
  // chunk_used_ starts at the full chunk size, so the very first record fetches a chunk through
  // this same test. What remains of the older chunk is left unused.
  if (chunk_used_ + rounded > kChunkBytes) {
    auto* chunk = static_cast<std::byte*>(
        ::operator new(kChunkBytes, std::align_val_t{kGranule}, std::nothrow));
    if (chunk == nullptr) return nullptr;
    PoisonMemory(chunk, kChunkBytes);
    chunks_.emplace_back(chunk);
    chunk_used_ = 0;
  }
  std::byte* block = chunks_.back().get() + chunk_used_;
  chunk_used_ += rounded;
  UnpoisonMemory(block, size);
  return block;
}

void RecordHeap::ReleaseAside(void* block, std::size_t size) {
  if (block == nullptr) return;
  if (SizeClassOf(size) >= kPooledClasses) {
    const auto found =
        std::find_if(large_blocks_.begin(), large_blocks_.end(),
                     [block](const LargeBlock& large) { return large.get() == block; });
    // A block the list does not hold leaves the count as it was.
    if (found == large_blocks_.end()) return;
    large_blocks_.erase(found);
  } else {
    PoisonMemory(block, size);  // retired: never handed out again
  }
  --carved_;
  retiring_ = carved_ > limit_;
}

}  // namespace pc
