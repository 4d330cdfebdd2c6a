#pragma once

#include <array>
#include <cstddef>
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
// Allocating and freeing keep no counters, which would make every allocation wait for the
// one before: the heap counts the records it has carved, and keeps the limit by carving no
// more than it allows (a free record is reused only while the carved ones are within it).
class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  ~Heap();

  // A record of `size` bytes (aligned for any type), or null when the limit is reached or
  // memory runs out.
  void* Allocate(std::size_t size) {
    const std::size_t size_class = SizeClassOf(size);
    if (size_class < kPooledClasses && free_lists_[size_class] != nullptr) {
      FreeRecord* record = free_lists_[size_class];
      UnpoisonMemory(record, size);
      free_lists_[size_class] = record->next;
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

  // How many records are allocated and not yet released.
  std::size_t LiveRecords() const;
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

  // A free record holds the link to the next free one of its size.
  struct FreeRecord {
    FreeRecord* next;
  };

  void* AllocateAfresh(std::size_t size);
  void ReleaseAside(void* block, std::size_t size);
  void* Carve(std::size_t size);

  struct ChunkDeleter {
    void operator()(std::byte* chunk) const;
  };
  using Chunk = std::unique_ptr<std::byte, ChunkDeleter>;

  std::array<FreeRecord*, kPooledClasses> free_lists_{};
  // Records carved and not retired, live or free, large ones included. Never above the limit
  // except while `retiring_`: then more are live than a lowered limit allows, the free lists
  // are empty, and every record freed is retired (left unused in its chunk) until the count is
  // back within the limit.
  std::size_t carved_ = 0;
  bool retiring_ = false;
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
  std::vector<Chunk> chunks_;             // every chunk, each kChunkBytes
  std::size_t chunk_used_ = kChunkBytes;  // bytes carved from the newest chunk
  std::vector<Chunk> large_blocks_;       // live records too big for a chunk
};

}  // namespace pc
