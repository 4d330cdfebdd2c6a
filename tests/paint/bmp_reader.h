#pragma once

// A small BMP reader of the tests' own, written from the file format rather than from the
// painter's writer, so that the two cannot share a mistake.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace paint_test {

struct BmpColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const BmpColour&, const BmpColour&) = default;
};

// A BMP file as read: its bytes and the header fields and pixels found in them.
struct ParsedBmp {
  std::vector<std::uint8_t> bytes;
  std::string signature;
  std::uint32_t file_size = 0;
  std::uint32_t pixel_offset = 0;
  std::uint32_t header_size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  int planes = 0;
  int bits_per_pixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  std::uint32_t important_colours = 0;
  std::vector<BmpColour> palette;      // every 4-byte entry between the header and the pixels
  std::vector<std::vector<int>> rows;  // top row first, one palette index a pixel

  int At(int x, int y) const {
    return rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x));
  }
};

inline std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  if (at + static_cast<std::size_t>(size) > b.size()) throw std::runtime_error("file too short");
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v * 256 + b[at + static_cast<std::size_t>(i)];
  return v;
}

inline ParsedBmp ParseBmp(std::vector<std::uint8_t> bytes) {
  ParsedBmp f;
  f.bytes = std::move(bytes);
  const auto& b = f.bytes;
  if (b.size() < 54) throw std::runtime_error("shorter than the headers");
  f.signature = std::string(b.begin(), b.begin() + 2);
  f.file_size = Little(b, 2, 4);
  f.pixel_offset = Little(b, 10, 4);
  f.header_size = Little(b, 14, 4);
  f.width = static_cast<std::int32_t>(Little(b, 18, 4));
  f.height = static_cast<std::int32_t>(Little(b, 22, 4));
  f.planes = static_cast<int>(Little(b, 26, 2));
  f.bits_per_pixel = static_cast<int>(Little(b, 28, 2));
  f.compression = Little(b, 30, 4);
  f.colours_used = Little(b, 46, 4);
  f.important_colours = Little(b, 50, 4);
  for (std::size_t at = 14 + f.header_size; at + 4 <= f.pixel_offset; at += 4) {
    f.palette.push_back({b[at + 2], b[at + 1], b[at]});
  }
  const int bits = f.bits_per_pixel;
  if (bits != 4 && bits != 8) throw std::runtime_error("only 4 and 8 bits read here");
  const std::size_t row_bytes =
      (static_cast<std::size_t>(f.width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  f.rows.resize(static_cast<std::size_t>(f.height));
  for (int y = 0; y < f.height; ++y) {
    // Rows are stored bottom first.
    const std::size_t start =
        f.pixel_offset + static_cast<std::size_t>(f.height - 1 - y) * row_bytes;
    if (start + row_bytes > b.size()) throw std::runtime_error("pixel rows cut short");
    auto& row = f.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < f.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      row.push_back(bits == 8 ? b[start + ux]
                              : (x % 2 == 0 ? b[start + ux / 2] >> 4 : b[start + ux / 2] & 15));
    }
  }
  return f;
}

inline ParsedBmp ReadBmp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return ParseBmp({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace paint_test
