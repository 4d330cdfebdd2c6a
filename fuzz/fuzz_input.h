#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// A fuzz input: a few leading bytes that set the scene (position, machine settings, the next
// action), then what is left for a file.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }

  // 0 once the input is used up.
  std::uint8_t TakeByte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::int16_t TakeWord() {
    const std::uint8_t low = TakeByte();
    return static_cast<std::int16_t>(low | TakeByte() << 8);
  }

  // What is left, all of it.
  std::vector<std::uint8_t> TakeRest() {
    std::vector<std::uint8_t> rest(data_, data_ + size_);
    data_ += size_;
    size_ = 0;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace fuzz
