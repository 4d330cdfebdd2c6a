/*
 * Writes a picture through libpng's simplified interface, which takes one description and all the
 * pixels in a single call.
 */
#include "hosts/headless/png_file.h"

#include <png.h>

namespace hosts::headless {

bool WritePng(const pc::RgbImage& image, const std::filesystem::path& path) {
  // The braces null the opaque pointer, as libpng requires before the first call.
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  description.width = pc::RgbImage::kWidth;
  description.height = pc::RgbImage::kHeight;
  description.format = PNG_FORMAT_RGB;
  // Screenshots are written often and read rarely: speed over size.
  description.flags = PNG_IMAGE_FLAG_FAST;
  const bool written =
      png_image_write_to_file(&description, path.c_str(), 0, image.rgb.data(),
                              pc::RgbImage::kWidth * pc::RgbImage::kBytesPerPixel, nullptr) != 0;
  png_image_free(&description);
  return written;
}

}  // namespace hosts::headless
