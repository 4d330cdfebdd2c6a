// Paints the game's icon, kIconSourceSize pixels square, into a C++ source file that defines
// hosts::sdl::kGameIconRgba (hosts/sdl/private/game_icon.h), its rows of red, green, blue and
// alpha bytes from the top, for the desktop window to show as its own icon:
// paint_icon_source <output file> [<font directory>].
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tools/paint/fonts.h"
#include "tools/paint/icon.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: paint_icon_source <output file> [<font directory>]\n";
    return 2;
  }
  try {
    const paint::Fonts fonts(argc == 3 ? argv[2] : PAINT_FONT_DIR);
    const std::vector<std::uint8_t> rgba = paint::PaintIcon(fonts, paint::kIconSourceSize);
    std::ofstream source(argv[1]);
    source << "// Painted by tools/paint/paint_icon_source.\n"
           << "#include \"hosts/sdl/private/game_icon.h\"\n\n"
           << "static_assert(hosts::sdl::kGameIconSize == " << paint::kIconSourceSize << ");\n\n"
           << "const unsigned char hosts::sdl::kGameIconRgba[] = {";
    for (std::size_t i = 0; i < rgba.size(); ++i) {
      source << (i % 16 == 0 ? "\n   " : "") << " " << static_cast<int>(rgba[i]) << ",";
    }
    source << "\n};\n";
    if (!source.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "paint_icon_source: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
