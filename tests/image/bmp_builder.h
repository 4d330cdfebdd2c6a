#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace image_test {

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// A small BMP picture for the readers' tests, described field by field and encoded the way a
// paint program would write it.
// Tests then bend the bytes (signature, offsets, length) to make the broken files they need.
struct BmpBuilder {
  enum class Form { kWindows, kCore };  // 40-byte info header, or the 12-byte OS/2 one

  Form form = Form::kWindows;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bits_per_pixel = 4;
  std::uint32_t compression = 0;
  std::uint32_t important_colours = 0;
  std::vector<Colour> palette;  // the entries written, entry 0 first
  // Bytes of a longer Windows info header (the later header versions) after its first 40.
  std::vector<std::uint8_t> extra_info;
  // Pixel rows as stored: the first is the picture's bottom row. Each row holds `width`
  // indices (missing ones are written as 0); there may be more or fewer rows than `height`.
  std::vector<std::vector<std::uint8_t>> rows;

  // Fills `rows` with `height` rows of `width` pixels, pixel(x, y) with y counted from the top.
  void Paint(const std::function<std::uint8_t(int x, int y)>& pixel) {
    rows.assign(static_cast<std::size_t>(height),
                std::vector<std::uint8_t>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)] = pixel(x, y);
      }
    }
  }

  std::size_t InfoHeaderBytes() const { return form == Form::kCore ? 12 : 40 + extra_info.size(); }
  std::size_t PixelOffset() const {
    return 14 + InfoHeaderBytes() + palette.size() * (form == Form::kCore ? 3 : 4);
  }
  // Whole 32-bit words a row.
  // Whole 32-bit words a row; none for a negative width.
  std::size_t RowBytes() const {
    return width <= 0 ? 0 : (static_cast<std::size_t>(width) * bits_per_pixel + 31) / 32 * 4;
  }

  std::vector<std::uint8_t> Encode() const {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
      for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::size_t file_size = PixelOffset() + rows.size() * RowBytes();
    bytes.push_back('B');
    bytes.push_back('M');
    put(static_cast<std::uint32_t>(file_size), 4);
    put(0, 4);
    put(static_cast<std::uint32_t>(PixelOffset()), 4);
    put(static_cast<std::uint32_t>(InfoHeaderBytes()), 4);
    if (form == Form::kCore) {
      put(static_cast<std::uint32_t>(width), 2);
      put(static_cast<std::uint32_t>(height), 2);
      put(1, 2);
      put(bits_per_pixel, 2);
    } else {
      put(static_cast<std::uint32_t>(width), 4);
      put(static_cast<std::uint32_t>(height), 4);
      put(1, 2);
      put(bits_per_pixel, 2);
      put(compression, 4);
      put(static_cast<std::uint32_t>(rows.size() * RowBytes()), 4);
      put(2835, 4);  // 72 dots per inch
      put(2835, 4);
      put(static_cast<std::uint32_t>(palette.size()), 4);
      put(important_colours, 4);
      bytes.insert(bytes.end(), extra_info.begin(), extra_info.end());
    }
    for (const Colour& colour : palette) {
      bytes.insert(bytes.end(), {colour.blue, colour.green, colour.red});
      if (form == Form::kWindows) bytes.push_back(0);
    }
    for (const std::vector<std::uint8_t>& row : rows) {
      std::vector<std::uint8_t> stored(RowBytes());
      for (std::size_t i = 0; i < row.size() && static_cast<std::int32_t>(i) < width; ++i) {
        if (bits_per_pixel == 4) {
          stored[i / 2] =
              static_cast<std::uint8_t>(stored[i / 2] | (row[i] & 0x0F) << (i % 2 == 0 ? 4 : 0));
        } else if (bits_per_pixel == 8) {
          stored[i] = row[i];
        }
      }
      bytes.insert(bytes.end(), stored.begin(), stored.end());
    }
    return bytes;
  }
};

}  // namespace image_test
