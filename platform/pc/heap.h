#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pc {

// The runtime heap of fixed-size records. Freed records are kept on a free list per size and
// served again first, so a search that allocates and frees one record per move costs no system
// allocation once it is warm.
class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  ~Heap();

  // A record of `size` bytes, or null when the limit is reached or memory runs out.
  void* Allocate(std::size_t size);
  void Release(void* block, std::size_t size);

  // How many records are allocated and not yet released.
  std::size_t LiveRecords() const { return live_records_; }
  // At most `records` may be live at once; none means no limit but the host's memory.
  void SetLimit(std::optional<std::size_t> records) { limit_ = records; }

 private:
  std::unordered_map<std::size_t, std::vector<void*>> free_lists_;
  std::size_t live_records_ = 0;
  std::optional<std::size_t> limit_;
};

}  // namespace pc
