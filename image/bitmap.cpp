#include "image/bitmap.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "image/image_state.h"
#include "image/little_endian.h"
#include "image/palette.h"
#include "platform/files.h"
#include "platform/graph.h"

namespace image {

namespace {

constexpr std::size_t kFileHeaderBytes = 18;  // file header and the info header's size field
constexpr std::uint16_t kMaxInfoBytes = 36;   // the rest of a 40-byte info header
constexpr std::uint16_t kCoreInfoBytes = 8;   // the rest of the 12-byte OS/2 info header
constexpr std::size_t kPaletteAreaBytes = 1024;
constexpr std::size_t kPixelBufferBytes = 10000;

// What the headers say about the picture. Offsets are from the start of the file.
struct Layout {
  bool core_form;  // OS/2 form: 3-byte palette entries, 16-bit fields
  std::uint16_t width;
  std::uint16_t height;
  std::uint16_t bits_per_pixel;
  std::uint32_t compression;
  std::uint16_t info_bytes;  // how much of the info header was read after its size field
  std::uint16_t pixel_offset;

  std::uint16_t ColourCount() const {
    return static_cast<std::uint16_t>(1u << bits_per_pixel);  // only for 4 and 8 bits
  }
  std::size_t PaletteEntryBytes() const { return core_form ? 3 : 4; }
  // Bytes a pixel row occupies in the file, whole 32-bit words.
  std::size_t RowBytes() const {
    return bits_per_pixel == 4 ? 4 * ((width + 7u) / 8) : 4 * ((width + 3u) / 4);
  }
  // The colour index of pixel `i` of a row.
  std::uint8_t Pixel(const std::uint8_t* row, std::size_t i) const {
    if (bits_per_pixel != 4) return row[i];
    const std::uint8_t pair = row[i / 2];
    return i % 2 == 0 ? static_cast<std::uint8_t>(pair >> 4)
                      : static_cast<std::uint8_t>(pair & 0x0F);
  }
};

// The working storage of one DrawBitmap call. Every reading step leaves its outcome in
// ImageStatus and runs only while it is still 0.
class BitmapReader {
 public:
  explicit BitmapReader(platform::InputFile& file) : file_(file) {}

  void ReadHeaders(std::int16_t max_x, std::int16_t max_y);
  void CentreIfAsked(std::int16_t& x, std::int16_t& y, std::int16_t max_x,
                     std::int16_t max_y) const;
  void ReadPalette();
  void LoadColours();
  void DrawRows(std::int16_t x, std::int16_t y);

 private:
  std::size_t Read(std::uint8_t* buffer, std::size_t count);
  void Skip(std::size_t count);

  platform::InputFile& file_;
  // Fields a file does not supply (it ends inside a header or the palette) read as zero.
  std::array<std::uint8_t, kFileHeaderBytes + kMaxInfoBytes> header_{};
  std::array<std::uint8_t, kPaletteAreaBytes> palette_{};
  DacTable dac_{};
  std::array<std::uint8_t, kPixelBufferBytes> pixels_{};
  Layout layout_{};
};

std::size_t BitmapReader::Read(std::uint8_t* buffer, std::size_t count) {
  std::size_t bytes_read = 0;
  State().ImageStatus = static_cast<std::int16_t>(file_.Read(buffer, count, bytes_read));
  return bytes_read;
}

// Reads past `count` bytes, through the pixel buffer, which holds nothing yet.
void BitmapReader::Skip(std::size_t count) {
  while (count > 0 && State().ImageStatus == 0) {
    const std::size_t wanted = std::min(count, pixels_.size());
    if (Read(pixels_.data(), wanted) < wanted) return;
    count -= wanted;
  }
}

void BitmapReader::ReadHeaders(std::int16_t max_x, std::int16_t max_y) {
  Read(header_.data(), kFileHeaderBytes);
  if (State().ImageStatus != 0) return;
  if (header_[0] != 'B' || header_[1] != 'M') {
    State().ImageStatus = ImageNotBmp;
    return;
  }

  // The header size less its own four bytes, on 16 bits: a size below 4 wraps to a large value.
  const auto info_bytes =
      std::min(static_cast<std::uint16_t>(ReadWord(header_.data(), 14) - 4), kMaxInfoBytes);
  Read(header_.data() + kFileHeaderBytes, info_bytes);
  if (State().ImageStatus != 0) return;

  const std::uint8_t* fields = header_.data();
  const bool core_form = info_bytes == kCoreInfoBytes;
  layout_ = Layout{
      .core_form = core_form,
      .width = ReadWord(fields, 18),
      .height = ReadWord(fields, core_form ? 20 : 22),
      .bits_per_pixel = ReadWord(fields, core_form ? 24 : 28),
      .compression = core_form ? 0 : ReadDoubleWord(fields, 30),
      .info_bytes = info_bytes,
      .pixel_offset = ReadWord(fields, 10),
  };
  if (layout_.height > static_cast<std::uint16_t>(max_y) ||
      layout_.width > static_cast<std::uint16_t>(max_x)) {
    State().ImageStatus = ImageTooLarge;
  } else if ((layout_.bits_per_pixel != 4 && layout_.bits_per_pixel != 8) ||
             layout_.compression != 0) {
    // Other bit counts would be drawn as one meaningless byte a pixel, and compressed rows as
    // raw ones: refused instead.
    State().ImageStatus = ImageNotSupported;
  }
}

void BitmapReader::CentreIfAsked(std::int16_t& x, std::int16_t& y, std::int16_t max_x,
                                 std::int16_t max_y) const {
  if (x >= 0 && y >= 0) return;
  // The picture fits (ReadHeaders refused it otherwise), so both halves are whole and >= 0.
  x = static_cast<std::int16_t>((max_x - layout_.width) / 2);
  y = static_cast<std::int16_t>((max_y - layout_.height) / 2);
}

void BitmapReader::ReadPalette() {
  const int run = layout_.pixel_offset - static_cast<int>(kFileHeaderBytes) - layout_.info_bytes;
  if (run < 0) {
    // The pixel data would begin inside the headers already read; the stream cannot go back.
    State().ImageStatus = ImageNotSupported;
    return;
  }
  // A longer run (an info header longer than 40 bytes with a full palette) keeps its first
  // 1024 bytes and reads past the rest, so the pixel rows still start at their offset.
  const auto run_bytes = static_cast<std::size_t>(run);
  const std::size_t kept = std::min(run_bytes, palette_.size());
  Read(palette_.data(), kept);
  if (State().ImageStatus == 0) Skip(run_bytes - kept);
}

void BitmapReader::LoadColours() {
  const std::uint16_t colours = layout_.ColourCount();
  const std::size_t stride = layout_.PaletteEntryBytes();
  // The palette area was zeroed: entries the file does not supply load as black.
  for (std::size_t i = 0; i < colours; ++i) {
    const std::uint8_t* entry = palette_.data() + i * stride;
    dac_[3 * i] = static_cast<std::uint8_t>(entry[2] >> 2);
    dac_[3 * i + 1] = static_cast<std::uint8_t>(entry[1] >> 2);
    dac_[3 * i + 2] = static_cast<std::uint8_t>(entry[0] >> 2);
  }
  MapPaletteToDac();
  SetDacBlock(dac_, 0, colours);
}

void BitmapReader::DrawRows(std::int16_t x, std::int16_t y) {
  const std::size_t row_bytes = layout_.RowBytes();
  // A picture without columns has no pixels to read; its palette is loaded all the same.
  if (row_bytes == 0) return;
  const std::size_t chunk_bytes = pixels_.size() / row_bytes * row_bytes;
  std::size_t bytes_read = 0;
  do {
    bytes_read = Read(pixels_.data(), chunk_bytes);
    if (State().ImageStatus != 0) return;
    const std::size_t rows = bytes_read / row_bytes;  // a trailing part row is dropped
    for (std::size_t j = 1; j <= rows; ++j) {
      // Rows run bottom-up and go on past the picture's height while the file has them.
      const auto screen_y =
          static_cast<std::int16_t>(y + layout_.height - static_cast<std::int32_t>(j));
      const std::uint8_t* row = pixels_.data() + (j - 1) * row_bytes;
      for (std::size_t i = 0; i < layout_.width; ++i) {
        platform::PutPixel(static_cast<std::int16_t>(x + static_cast<std::int32_t>(i)), screen_y,
                           layout_.Pixel(row, i));
      }
    }
    y = static_cast<std::int16_t>(y - static_cast<std::int32_t>(rows));
  } while (bytes_read == chunk_bytes);
}

}  // namespace

void DrawBitmap(std::int16_t x, std::int16_t y, std::string_view file_name) {
  const std::int16_t max_x = platform::GetMaxX();
  const std::int16_t max_y = platform::GetMaxY();
  platform::InputFile file;
  State().ImageStatus = static_cast<std::int16_t>(file.Open(file_name));
  if (State().ImageStatus != 0) return;

  BitmapReader reader(file);
  reader.ReadHeaders(max_x, max_y);
  if (State().ImageStatus == 0) reader.CentreIfAsked(x, y, max_x, max_y);
  if (State().ImageStatus == 0) reader.ReadPalette();
  if (State().ImageStatus == 0) reader.LoadColours();
  if (State().ImageStatus == 0) reader.DrawRows(x, y);

  const std::uint16_t close_error = file.Close();
  if (State().ImageStatus == 0) State().ImageStatus = static_cast<std::int16_t>(close_error);
}

}  // namespace image
