#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace pc {

// Marks memory the guest must not touch (a freed record), and hands it back. Only
// AddressSanitizer builds check it.
inline void PoisonMemory([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}
inline void UnpoisonMemory([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// The runtime heap of fixed-size records. Records are carved from large chunks owned by the
// heap, and freed records are served again first, last in first out: a search that allocates
// and frees one record per move costs no system allocation once it is warm, and whatever the
// guest leaves allocated is returned when the machine goes. Under AddressSanitizer a freed
// record and the uncarved rest of a chunk are poisoned, so a read through a stale link is
// reported at once.
//
// The limit needs no count of live records: the heap counts the records it has carved, and
// keeps the limit by carving no more than it allows (a free record is reused only while the
// carved ones are within it), so freeing counts nothing. The count of allocations exists only
// for the tests and benchmarks, which tell from it how many records a search made; the program
// never reads it. It costs one increment: a borrower of a free list counts its own in a
// register and adds them when it gives the list back.
class RecordHeap {
 public:
  // An empty heap with no limit, as at power-on; a run starts one afresh by assigning an empty
  // one, which gives every record back, live or free.
  RecordHeap() = default;
  RecordHeap(const RecordHeap&) = delete;
  RecordHeap& operator=(const RecordHeap&) = delete;
  RecordHeap(RecordHeap&&) = default;
  RecordHeap& operator=(RecordHeap&&) = default;
  ~RecordHeap() = default;

  // A record of `size` bytes (aligned for any type), or null when the limit is reached or
  // memory runs out.
  void* Allocate(std::size_t size) {
    const std::size_t size_class = SizeClassOf(size);
    if (size_class < kPooledClasses && free_lists_[size_class] != nullptr) {
      FreeRecord* record = free_lists_[size_class];
      UnpoisonMemory(record, size);
      free_lists_[size_class] = record->next;
      ++allocations_;
      return record;
    }
    return AllocateAfresh(size);
  }

  // Gives back a record of `size` bytes from Allocate.
  void Release(void* block, std::size_t size) {
    const std::size_t size_class = SizeClassOf(size);
    if (size_class >= kPooledClasses || retiring_) {
      ReleaseAside(block, size);
      return;
    }
    auto* record = static_cast<FreeRecord*>(block);
    record->next = free_lists_[size_class];
    free_lists_[size_class] = record;
    PoisonMemory(block, size);
  }

  // A free record holds the link to the next free one of its size.
  struct FreeRecord {
    FreeRecord* next;
  };

  // Whether records of `size` bytes are carved from chunks and kept on free lists when freed.
  static constexpr bool Pooled(std::size_t size) { return SizeClassOf(size) < kPooledClasses; }

  // Hands the free list of records of `size` over to a borrower (the runtime's record cache),
  // leaving the heap's own empty, and takes it back with the number of records the borrower
  // handed out from it. Records on a lent list count as live. A borrower keeps the list's head in
  // a register: the heap's own would be read again after every store to a record, since a byte
  // store may reach any memory. Records too large to pool have no list: none is lent.
  FreeRecord* LendFreeList(std::size_t size);
  void TakeBackFreeList(std::size_t size, FreeRecord* records, std::uint64_t allocations);

  // Whether a record of `size` freed now must come back to the heap rather than onto a lent
  // list: it is too large to pool, or a lowered limit is being waited for and it is retired.
  bool TakesBackFreed(std::size_t size) const { return !Pooled(size) || retiring_; }

  // How many records are allocated and not yet released.
  std::size_t LiveRecords() const;
  // How many records have been handed out since the heap was made, by the heap and by the
  // borrowers that have given their lists back.
  std::uint64_t Allocations() const { return allocations_; }
  // At most `records` may be live at once; none means no limit but the host's memory.
  void SetLimit(std::optional<std::size_t> records);

 private:
  static constexpr std::size_t kGranule = alignof(std::max_align_t);
  // Records up to kPooledClasses * kGranule bytes come from chunks; larger ones are allocated
  // one by one.
  static constexpr std::size_t kPooledClasses = 64;
  static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

  static constexpr std::size_t SizeClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
  }

  void* AllocateAfresh(std::size_t size);
  void ReleaseAside(void* block, std::size_t size);
  void* Carve(std::size_t size);

  // A chunk goes back to the system whole, its poisoned parts included.
  struct ChunkDeleter {
    void operator()(std::byte* chunk) const;
  };
  using Chunk = std::unique_ptr<std::byte, ChunkDeleter>;
  struct LargeBlockDeleter {
    void operator()(std::byte* block) const;
  };
  using LargeBlock = std::unique_ptr<std::byte, LargeBlockDeleter>;

  std::array<FreeRecord*, kPooledClasses> free_lists_{};
  // Records carved and not retired, live or free, large ones included. Never above the limit
  // except while `retiring_`: then more are live than a lowered limit allows, the free lists
  // are empty, and every record freed is retired (left unused in its chunk) until the count is
  // back within the limit.
  std::size_t carved_ = 0;
  std::uint64_t allocations_ = 0;
  bool retiring_ = false;
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
  std::vector<Chunk> chunks_;             // every chunk, each kChunkBytes
  std::size_t chunk_used_ = kChunkBytes;  // bytes carved from the newest chunk
  std::vector<LargeBlock> large_blocks_;  // live records too big for a chunk
};

}  // namespace pc
