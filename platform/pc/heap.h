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
inline void PoisonMemory([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}
inline void UnpoisonMemory([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// The runtime heap of fixed-size records. Records are carved from large chunks owned by the
// heap, and a freed record goes onto a free list for its size, served again first: a search
// that allocates and frees one record per move costs no system allocation once it is warm, and
// whatever the guest leaves allocated is returned when the machine goes. Under AddressSanitizer
// a freed record and the uncarved rest of a chunk are poisoned, so a read through a stale link
// is reported at once.
class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  ~Heap();

  // A record of `size` bytes (aligned for any type), or null when the limit is reached or
  // memory runs out.
  void* Allocate(std::size_t size) {
    if (live_records_ >= limit_) return nullptr;
    const std::size_t size_class = SizeClassOf(size);
    if (size_class < kPooledClasses && !free_lists_[size_class].empty()) {
      void* block = free_lists_[size_class].back();
      free_lists_[size_class].pop_back();
      UnpoisonMemory(block, size);
      ++live_records_;
      ++records_handed_out_;
      return block;
    }
    return AllocateFresh(size);
  }

  // Gives back a record of `size` bytes from Allocate; null is ignored.
  void Release(void* block, std::size_t size) {
    if (block == nullptr) return;
    const std::size_t size_class = SizeClassOf(size);
    if (size_class >= kPooledClasses) {
      ReleaseLarge(block);
      return;
    }
    PoisonMemory(block, size);
    free_lists_[size_class].push_back(block);
    --live_records_;
  }

  // How many records are allocated and not yet released.
  std::size_t LiveRecords() const { return live_records_; }
  // How many records Allocate has handed out since the machine started.
  std::size_t RecordsHandedOut() const { return records_handed_out_; }
  // At most `records` may be live at once; none means no limit but the host's memory.
  void SetLimit(std::optional<std::size_t> records) {
    limit_ = records.value_or(std::numeric_limits<std::size_t>::max());
  }

 private:
  static constexpr std::size_t kGranule = alignof(std::max_align_t);
  // Records up to kPooledClasses * kGranule bytes come from chunks; larger ones are allocated
  // one by one.
  static constexpr std::size_t kPooledClasses = 64;
  static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

  static constexpr std::size_t SizeClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
  }

  void* AllocateFresh(std::size_t size);
  void ReleaseLarge(void* block);

  struct ChunkDeleter {
    void operator()(std::byte* chunk) const;
  };
  using Chunk = std::unique_ptr<std::byte, ChunkDeleter>;

  std::array<std::vector<void*>, kPooledClasses> free_lists_;
  std::vector<Chunk> chunks_;        // every chunk, each kChunkBytes
  std::size_t chunk_used_ = kChunkBytes;  // bytes carved from the newest chunk
  std::vector<Chunk> large_blocks_;  // live records too big for a chunk
  std::size_t live_records_ = 0;
  std::size_t records_handed_out_ = 0;
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace pc
