/*
 * Turns UTF-8 text into a single ink mask through FreeType. Fonts opens every face when it is
 * constructed and keeps them in Library, which owns the FreeType handles. Render sets the size on
 * the shared face, LayOut decodes the text and copies out each glyph's pixels with its place on
 * the baseline, and Compose merges the glyphs into one tight mask. The size has to be set before
 * LayOut runs, since glyphs are loaded at the face's current size.
 */
#include "tools/paint/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace paint {
namespace {

// A face's file, and the Debian package that brings it.
struct FaceFile {
  const char* name;
  const char* package;
};

FaceFile FileOf(Face face) {
  constexpr const char* kCore = "fonts-dejavu-core";
  constexpr const char* kExtra = "fonts-dejavu-extra";
  switch (face) {
    case Face::kSans:
      return {"DejaVuSans.ttf", kCore};
    case Face::kSansBold:
      return {"DejaVuSans-Bold.ttf", kCore};
    case Face::kSansBoldOblique:
      return {"DejaVuSans-BoldOblique.ttf", kExtra};
    case Face::kCondensedBold:
      return {"DejaVuSansCondensed-Bold.ttf", kExtra};
    case Face::kSerifBold:
      return {"DejaVuSerif-Bold.ttf", kCore};
  }
  throw std::invalid_argument("unknown face");
}

// A new Face must be added here as well as in FileOf: Render looks faces up with at(), which
// throws for one that was not loaded.
constexpr Face kAllFaces[] = {Face::kSans, Face::kSansBold, Face::kSansBoldOblique,
                              Face::kCondensedBold, Face::kSerifBold};

// Code points of a UTF-8 text; a broken sequence becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // Catches a stray continuation byte and a sequence cut off by the end of the text. Only one
    // byte is skipped, so decoding resumes at the very next one.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 further bytes. E2 80 93
    // starts as 2, becomes 0x80, then 0x2013.
    char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      code =
          (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

struct Glyph {
  int left = 0;  // ink's left edge, from the line's start
  int top = 0;   // ink's top row, above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;
};

// Renders each character of `text` and places it along the baseline, kerned.
std::vector<Glyph> LayOut(FT_Face face, std::string_view text, FT_Int32 flags) {
  std::vector<Glyph> glyphs;
  long pen = 0;  // 26.6 fixed point
  FT_UInt previous = 0;
  for (char32_t code : DecodeUtf8(text)) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is FreeType's missing glyph, and previous is also 0 at the start of the text;
    // neither has a pair to kern.
    if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning;
      FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
      pen += kerning.x;
    }
    if (FT_Load_Glyph(face, index, flags) != 0) throw std::runtime_error("glyph would not render");
    // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
    // into the Glyph.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    Glyph glyph;
    // Adding 32, half of 64, rounds the pen to the nearest pixel: 100 gives 132 >> 6 = 2. The pen
    // itself keeps its fraction, so rounding errors do not add up.
    glyph.left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    for (int y = 0; y < glyph.rows; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.width; ++x) {
        // Mono bitmaps pack eight pixels a byte, leftmost in the high bit: x = 10 reads byte 1
        // shifted right by 5. The bit becomes 0 or 255, the same scale as grey ink.
        const int value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
        glyph.ink.push_back(static_cast<std::uint8_t>(value));
      }
    }
    glyphs.push_back(std::move(glyph));
    pen += slot->advance.x;
    previous = index;
  }
  return glyphs;
}

// One mask cut tight around the ink of all the glyphs.
Coverage Compose(const std::vector<Glyph>& glyphs) {
  int min_x = INT_MAX, max_x = INT_MIN, max_top = INT_MIN, min_bottom = INT_MAX;
  for (const Glyph& g : glyphs) {
    // A space has no ink and must not stretch the mask, though its advance has already moved the
    // glyphs after it.
    if (g.width == 0 || g.rows == 0) continue;
    min_x = std::min(min_x, g.left);
    max_x = std::max(max_x, g.left + g.width);
    max_top = std::max(max_top, g.top);
    min_bottom = std::min(min_bottom, g.top - g.rows);
  }
  Coverage coverage;
  if (min_x == INT_MAX) return coverage;  // nothing but blanks
  coverage.width = max_x - min_x;
  // With tops 9 and 7 and 9 rows each, the lowest edge is -2, so the height is 11 and the baseline
  // 9; the second glyph starts at row 2.
  coverage.height = max_top - min_bottom;
  coverage.baseline = max_top;
  coverage.ink.assign(static_cast<std::size_t>(coverage.width * coverage.height), 0);
  for (const Glyph& g : glyphs) {
    for (int y = 0; y < g.rows; ++y) {
      for (int x = 0; x < g.width; ++x) {
        const auto at =
            static_cast<std::size_t>((max_top - g.top + y) * coverage.width + g.left - min_x + x);
        // Boxes of neighbouring glyphs can overlap; taking the larger value stops one glyph's
        // empty pixels from erasing another's ink.
        coverage.ink[at] =
            std::max(coverage.ink[at], g.ink[static_cast<std::size_t>(y * g.width + x)]);
      }
    }
  }
  return coverage;
}

}  // namespace

struct Fonts::Library {
  FT_Library library = nullptr;
  std::map<Face, FT_Face> faces;

  Library() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType would not start");
  }
  ~Library() {
    // Faces go first, because FT_Done_FreeType destroys those still open and would leave these
    // handles dangling.
    for (auto& [face, loaded] : faces) FT_Done_Face(loaded);
    FT_Done_FreeType(library);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

Fonts::Fonts(const std::filesystem::path& directory) : library_(std::make_unique<Library>()) {
  for (Face face : kAllFaces) {
    const FaceFile file = FileOf(face);
    const std::string path = (directory / file.name).string();
    FT_Face loaded = nullptr;
    if (FT_New_Face(library_->library, path.c_str(), 0, &loaded) != 0) {
      // Faces loaded so far are released on this throw, as library_ is already constructed and
      // owns them.
      throw std::runtime_error("cannot load font " + path + " (Debian's " + file.package +
                               " has it)");
    }
    library_->faces[face] = loaded;
  }
}

// Defined here because unique_ptr needs the complete Library to delete it, and the header only
// declares that type.
Fonts::~Fonts() = default;

Coverage Fonts::Render(Face face, int pixel_height, std::string_view text, bool smooth) const {
  FT_Face loaded = library_->faces.at(face);
  if (FT_Set_Pixel_Sizes(loaded, 0, static_cast<FT_UInt>(pixel_height)) != 0) {
    throw std::runtime_error("font size not available");
  }
  const FT_Int32 flags = FT_LOAD_RENDER | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  return Compose(LayOut(loaded, text, flags));
}

int Fonts::CapHeight(Face face, int pixel_height) const {
  // An H stands on the baseline, so the rows above the baseline are its height.
  return Render(face, pixel_height, "H").baseline;
}

}  // namespace paint
