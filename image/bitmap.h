#pragma once

#include <cstdint>
#include <string_view>

namespace image {

// The outcomes of DrawBitmap that are no file error, kept in ImageStatus (image/image_state.h).
// The file does not begin with "BM".
inline constexpr std::int16_t ImageNotBmp = -100;
// The picture is wider than GetMaxX or higher than GetMaxY.
inline constexpr std::int16_t ImageTooLarge = -101;
// A picture this reader cannot draw: a bit count other than 4 or 8, compressed pixels, or pixel
// data said to begin inside the headers. Refused before anything is drawn or loaded.
inline constexpr std::int16_t ImageNotSupported = -102;

// Draws the BMP picture in the file `file_name` (opened exactly as named, in the current
// directory) with its top left pixel at (x, y) after loading the picture's palette into the DAC.
// A negative x or y centres the picture on the screen instead.
void DrawBitmap(std::int16_t x, std::int16_t y, std::string_view file_name);

}  // namespace image
