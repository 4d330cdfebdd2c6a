#pragma once

#include <cstddef>
#include <cstdint>

namespace image {

// Fields of the BMP headers are stored least significant byte first.
inline std::uint16_t ReadWord(const std::uint8_t* bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t ReadDoubleWord(const std::uint8_t* bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(ReadWord(bytes, offset)) |
         static_cast<std::uint32_t>(ReadWord(bytes, offset + 2)) << 16;
}

}  // namespace image
