// Paints the game's icon for the desktop's hicolor icon theme:
// paint_icons <output directory> [<font directory>] writes
// <output directory>/<N>x<N>/apps/eightpuzzle.png for each size N.
#include <png.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/paint/fonts.h"
#include "tools/paint/icon.h"

namespace {

// Expects `rgba` to hold size * size * 4 bytes, rows from the top, as PaintIcon returns them;
// throws if libpng reports failure.
void WriteRgbaPng(const std::vector<std::uint8_t>& rgba, int size,
                  const std::filesystem::path& path) {
  png_image description{};
  // libpng checks this field before it accepts the structure, so it has to be set ahead of the
  // write.
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(size);
  description.height = static_cast<png_uint_32>(size);
  description.format = PNG_FORMAT_RGBA;
  // The stride is a whole row, four components a pixel: 64 for size 16. The null pointer stands
  // for the colour map, which RGBA lacks.
  const bool written =
      png_image_write_to_file(&description, path.c_str(), 0, rgba.data(), size * 4, nullptr) != 0;
  // Freed before the check, so the throwing path releases it as well.
  png_image_free(&description);
  if (!written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: paint_icons <output directory> [<font directory>]\n";
    return 2;
  }
  try {
    const paint::Fonts fonts(argc == 3 ? argv[2] : PAINT_FONT_DIR);
    // Sizes are painted and written one by one; an exception ends the loop and leaves the icons
    // already written in place.
    for (const int size : paint::kIconSizes) {
      const std::string size_name = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path directory = std::filesystem::path(argv[1]) / size_name / "apps";
      std::filesystem::create_directories(directory);
      WriteRgbaPng(paint::PaintIcon(fonts, size), size, directory / "eightpuzzle.png");
    }
  } catch (const std::exception& error) {
    std::cerr << "paint_icons: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
