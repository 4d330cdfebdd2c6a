#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace image::fuzz {

// A fuzz input: a few leading bytes that set the scene (position, machine settings), then the
// bytes of the picture file.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t TakeByte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::int16_t TakeWord() {
    const std::uint8_t low = TakeByte();
    return static_cast<std::int16_t>(low | TakeByte() << 8);
  }

  // Writes what is left as the file `name` of `directory`.
  void WriteRestAs(const std::filesystem::path& directory, const std::string& name) const;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// A temporary directory of this process's own for the files the harness writes, made at the
// first call.
const std::filesystem::path& ScratchDirectory();

}  // namespace image::fuzz
