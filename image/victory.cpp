#include "image/victory.h"

#include <algorithm>
#include <source_location>

#include "image/image_state.h"
#include "image/little_endian.h"
#include "image/vesa.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/halt.h"
#include "platform/keyboard.h"

namespace image {

std::int32_t BmpHeader::Width() const {
  return static_cast<std::int32_t>(ReadDoubleWord(bytes.data(), 18));
}
std::int32_t BmpHeader::Height() const {
  return static_cast<std::int32_t>(ReadDoubleWord(bytes.data(), 22));
}
std::uint16_t BmpHeader::BitsPerPixel() const { return ReadWord(bytes.data(), 28); }
std::uint8_t BmpHeader::FirstCycledEntry() const { return bytes[50]; }

namespace {

constexpr std::int32_t kMaxWidth = 640;
constexpr std::int32_t kMaxHeight = 480;
constexpr std::uint16_t kColourStep = 100;  // milliseconds

// Every file operation of the viewer either succeeds or ends the program; the report names the
// operation's own place.
void EndIfFailed(std::uint16_t error,
                 std::source_location where = std::source_location::current()) {
  if (error != 0) platform::RunError(error, where);
}

// A negative width or height would ask for rows longer than the row buffer, or for none:
// refused like any other picture that fails the tests.
bool Acceptable(const BmpHeader& header) {
  return header.BitsPerPixel() == 8 && header.Width() >= 0 && header.Width() <= kMaxWidth &&
         header.Height() >= 0 && header.Height() <= kMaxHeight;
}

// Entry i of the colour table gets red, green and blue of palette entry i.
void BuildDacTable(const BmpPalette& palette, DacTable& table) {
  for (std::size_t i = 0; i < kDacEntries; ++i) {
    table[3 * i] = palette[4 * i + 2];
    table[3 * i + 1] = palette[4 * i + 1];
    table[3 * i + 2] = palette[4 * i];
  }
}

void DrawRows(platform::InputFile& file, const BmpHeader& header, std::int16_t x, std::int16_t y) {
  std::array<std::uint8_t, kMaxWidth> row{};
  const std::int32_t width = header.Width();
  const auto row_bytes = static_cast<std::size_t>((width + 3) / 4 * 4);
  // The first row in the file is the bottom one. Of each row the last pixel is left out.
  for (std::int32_t r = header.Height() - 1; r >= 0; --r) {
    EndIfFailed(file.ReadExact(row.data(), row_bytes));
    for (std::int32_t i = 1; i <= width - 1; ++i) {
      PutPixel101(static_cast<std::uint16_t>(x + i), static_cast<std::uint16_t>(y + r),
                  row[static_cast<std::size_t>(i - 1)]);
    }
  }
}

}  // namespace

void DrawVesaBitmap(std::string_view file_name, std::int16_t x, std::int16_t y, BmpPalette& palette,
                    BmpHeader& header) {
  platform::InputFile file;
  EndIfFailed(file.Open(file_name));
  EndIfFailed(file.ReadExact(header.bytes.data(), header.bytes.size()));
  if (Acceptable(header)) {
    EndIfFailed(file.ReadExact(palette.data(), palette.size()));
    for (std::size_t entry = 0; entry < palette.size(); entry += 4) {
      for (std::size_t component = 0; component < 3; ++component) palette[entry + component] /= 4;
    }
    DacTable colours{};
    BuildDacTable(palette, colours);
    LoadDacPalette(colours);
    DrawRows(file, header, x, y);
  }
  EndIfFailed(file.Close());
}

void ShowVictoryScreen(std::string_view file_name, std::int16_t x, std::int16_t y) {
  if (DetectVesa101()) {
    SetVesaMode101();
    DrawVesaBitmap(file_name, x, y, State().VictoryPalette, State().VictoryHeader);
  }
  BuildDacTable(State().VictoryPalette, State().VictoryDacTable);

  // Each step moves the colours of entries s..255 down one place, entry 255 taking entry s's.
  const std::size_t s = State().VictoryHeader.FirstCycledEntry();
  do {
    std::rotate(State().VictoryDacTable.begin() + static_cast<std::ptrdiff_t>(3 * s),
                State().VictoryDacTable.begin() + static_cast<std::ptrdiff_t>(3 * s + 3),
                State().VictoryDacTable.end());
    LoadDacPalette(State().VictoryDacTable);
    platform::Delay(kColourStep);
  } while (!platform::KeyPressed());
  platform::ReadKey();
  SetTextMode();
}

}  // namespace image
