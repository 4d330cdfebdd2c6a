#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/paint/canvas.h"
#include "tools/paint/fonts.h"
#include "tools/paint/geometry.h"

namespace paint {

enum class Depth {
  kShared16,    // 4 bits a pixel in the shared palette
  kVictory256,  // 8 bits a pixel in the victory palette
};

// Paints a picture onto its canvas, given where on the screen the game draws it.
using Painter = std::function<void(Canvas& canvas, const Fonts& fonts, Point place)>;

// One file of the picture set: its name, where the game draws it, its size and how it is
// painted.
struct Picture {
  std::string file_name;
  Point place;
  int width = 0;
  int height = 0;
  Depth depth = Depth::kShared16;
  Painter paint;
};

// Every picture the game reads.
std::vector<Picture> PictureSet();

// The picture painted and encoded as a BMP file.
std::vector<std::uint8_t> PaintFile(const Picture& picture, const Fonts& fonts);

// Paints the whole set into `directory`, which must exist.
void PaintPictureSet(const Fonts& fonts, const std::filesystem::path& directory);

}  // namespace paint
