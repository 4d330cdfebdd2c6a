#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/paint/canvas.h"
#include "tools/paint/palette.h"

namespace paint {

// Windows-form BMP files with a 40-byte info header, uncompressed, bottom row first, every row
// padded to a multiple of 4 bytes.

// 4 bits a pixel, two pixels a byte (left pixel in the high nibble), 16 palette entries.
std::vector<std::uint8_t> EncodeBmp4(const Canvas& picture, const Palette& palette);

// 8 bits a pixel with the full 256-entry palette. `important_colours` goes into the header's
// count of important colours.
std::vector<std::uint8_t> EncodeBmp8(const Canvas& picture, const Palette& palette,
                                     std::uint8_t important_colours);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace paint
