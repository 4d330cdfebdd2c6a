// Paints the game's picture set: paint <output directory> [<font directory>].
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/paint/fonts.h"
#include "tools/paint/picture_set.h"

// Returns 2 for a wrong number of arguments, 1 when an exception ends the work and 0 on success.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: paint <output directory> [<font directory>]\n";
    return 2;
  }
  try {
    const std::filesystem::path output = argv[1];
    // Must come before PaintPictureSet, which writes into an existing directory; missing parents
    // are made too.
    std::filesystem::create_directories(output);
    const paint::Fonts fonts(argc == 3 ? argv[2] : PAINT_FONT_DIR);
    paint::PaintPictureSet(fonts, output);
  } catch (const std::exception& error) {
    std::cerr << "paint: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
