/*
 * Builds complete BMP files in memory from palette-indexed pictures and writes byte vectors to
 * disk. Encode serves both public encoders: it checks palette and pixels against the bit depth,
 * works out the sizes, then appends headers, palette and rows in file order. The sizes have to
 * come first, because the headers hold them and ByteWriter can only append.
 */
#include "tools/paint/bmp_writer.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace paint {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Collects bytes with the lowest first, as BMP wants, whatever the byte order of the host:
// U32(2835), which is 0x0B13, appends 13 0B 00 00. Take moves the buffer out, so it is the last
// call on a writer.
class ByteWriter {
 public:
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFFu);
    U16(v >> 16);
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Rounds the row's bits up to whole 32-bit words: 59 pixels of 4 bits are 236 bits, (236 + 31) /
// 32 = 8 words, so 32 bytes.
std::uint32_t RowBytes(int width, int bits_per_pixel) {
  const auto bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits_per_pixel);
  return (bits + 31) / 32 * 4;
}

std::vector<std::uint8_t> Encode(const Canvas& picture, const Palette& palette, int bits_per_pixel,
                                 std::uint32_t important_colours) {
  const std::size_t colours = std::size_t{1} << bits_per_pixel;
  if (palette.size() != colours) throw std::invalid_argument("palette size must match bit count");
  const int limit = static_cast<int>(colours);
  for (std::uint8_t index : picture.pixels()) {
    // At 4 bits an index of 16 or more would spill into the neighbouring pixel's half of the byte.
    if (index >= limit) throw std::invalid_argument("pixel outside the palette");
  }

  const std::uint32_t row_bytes = RowBytes(picture.width(), bits_per_pixel);
  const auto palette_bytes = static_cast<std::uint32_t>(colours * 4);
  // The pixels start at 14 + 40 + 64 = 118 with 16 colours and at 14 + 40 + 1024 = 1078 with 256.
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + palette_bytes;
  const std::uint32_t image_bytes = row_bytes * static_cast<std::uint32_t>(picture.height());

  ByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(pixel_offset + image_bytes);
  out.U32(0);  // reserved
  out.U32(pixel_offset);
  out.U32(kInfoHeaderSize);
  out.U32(static_cast<std::uint32_t>(picture.width()));
  out.U32(static_cast<std::uint32_t>(picture.height()));
  out.U16(1);  // planes
  out.U16(static_cast<std::uint32_t>(bits_per_pixel));
  out.U32(0);  // no compression
  out.U32(image_bytes);
  out.U32(2835);  // 72 dots an inch, both ways
  out.U32(2835);
  out.U32(static_cast<std::uint32_t>(colours));
  out.U32(important_colours);
  for (const Rgb& c : palette) {
    out.U8(c.blue);
    out.U8(c.green);
    out.U8(c.red);
    out.U8(0);
  }
  // A positive height in the header declares the rows to run from the bottom up.
  for (int y = picture.height() - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    if (bits_per_pixel == 4) {
      for (int x = 0; x < picture.width(); x += 2) {
        // With an odd width the last byte has no right pixel; 0 fills its low half, and At, which
        // throws outside the canvas, is not asked.
        const std::uint32_t right = x + 1 < picture.width() ? picture.At(x + 1, y) : 0;
        out.U8((static_cast<std::uint32_t>(picture.At(x, y)) << 4) | right);
        ++written;
      }
    } else {
      for (int x = 0; x < picture.width(); ++x) {
        out.U8(picture.At(x, y));
        ++written;
      }
    }
    // A row of 59 pixels at 4 bits has written 30 bytes here and gets 2 zeros to reach its 32.
    for (; written < row_bytes; ++written) out.U8(0);
  }
  return out.Take();
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp4(const Canvas& picture, const Palette& palette) {
  // Every entry counts: the whole palette is loaded when the picture is drawn.
  return Encode(picture, palette, 4, 0);
}

std::vector<std::uint8_t> EncodeBmp8(const Canvas& picture, const Palette& palette,
                                     std::uint8_t important_colours) {
  return Encode(picture, palette, 8, important_colours);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since the stream stays in its failed state through the
  // write.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace paint
