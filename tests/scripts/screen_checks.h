#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/pc/rgb_image.h"

namespace scripts_test {

// A screenshot the game's script took, read back from its PNG file.
pc::RgbImage ReadScreenshot(const std::filesystem::path& png);

struct Size {
  int width;
  int height;
};
// The size a BMP file gives its picture.
Size PictureSize(const std::filesystem::path& bmp);

// What the screen shows after the picture `name` of `directory` alone is drawn at (x, y) on a
// fresh 16-colour screen: the reference for where the game drew it.
pc::RgbImage RenderPicture(const std::filesystem::path& directory, std::string_view name, int x,
                           int y);

// Whether `shot` shows, in the rectangle of `size` at (x, y), exactly what `reference` shows there.
::testing::AssertionResult SameArea(const pc::RgbImage& shot, const pc::RgbImage& reference, int x,
                                    int y, Size size);

// The status rows below the play board.
enum class StatusRow { kStepCount, kStartTime, kFinishTime };

// Whether `shot` shows `text` in white on black in status row `row`, character cell by character
// cell as the graphics kernel writes it, and nothing else white in the row's cleared cells.
::testing::AssertionResult ShowsStatus(const pc::RgbImage& shot, StatusRow row, std::string_view text);

}  // namespace scripts_test
