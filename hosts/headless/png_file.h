#pragma once

#include <filesystem>

#include "pc/rgb_image.h"

namespace hosts::headless {

// Writes `image` as an 8-bit RGB PNG file; false when the file could not be written.
bool WritePng(const pc::RgbImage& image, const std::filesystem::path& path);

}  // namespace hosts::headless
