#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "tools/paint/canvas.h"

namespace paint {

enum class Face { kSans, kSansBold, kSansBoldOblique, kCondensedBold, kSerifBold };

// The DejaVu faces, loaded once, rendered to ink masks through FreeType.
class Fonts {
 public:
  explicit Fonts(const std::filesystem::path& directory);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // `text` is UTF-8. The mask is cut tight around the ink. With `smooth` false every pixel is
  // full ink or none, as a bitmap font would be.
  Coverage Render(Face face, int pixel_height, std::string_view text, bool smooth = true) const;

  // Height of a capital letter above the baseline, for centring text by its capitals.
  int CapHeight(Face face, int pixel_height) const;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
};

}  // namespace paint
