#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pc/rgb_image.h"
#include "solver/board.h"

namespace scripts_test {

// A screenshot the game's script took, read back from its PNG file.
pc::RgbImage ReadScreenshot(const std::filesystem::path& png);

struct Size {
  int width;
  int height;
};
// The size a BMP file gives its picture.
Size PictureSize(const std::filesystem::path& bmp);

// What the screen shows after `draw` alone has drawn on a fresh 16-colour screen, with the
// pictures of `directory`.
pc::RgbImage RenderOnFreshScreen(const std::filesystem::path& directory,
                                 const std::function<void()>& draw);

// What the screen shows after the picture `name` of `directory` alone is drawn at (x, y) on a
// fresh 16-colour screen: the reference for where the game drew it.
pc::RgbImage RenderPicture(const std::filesystem::path& directory, std::string_view name, int x,
                           int y);

// Whether `shot` shows, in the rectangle of `size` at (x, y), exactly what `reference` shows there.
::testing::AssertionResult SameArea(const pc::RgbImage& shot, const pc::RgbImage& reference, int x,
                                    int y, Size size);

// Whether `shot` shows the game's picture `name` at (x, y).
::testing::AssertionResult ShowsPicture(const pc::RgbImage& shot, const std::string& name, int x,
                                        int y);

// Whether `shot` shows `board` on the board whose left edge is `left`: every cell shows its
// tile's picture one pixel inside the grid lines.
::testing::AssertionResult ShowsBoard(const pc::RgbImage& shot, int left,
                                      const solver::Board& board);

// The whole numbers from `first` to `last`.
std::vector<int> Range(int first, int last);
// Whether every point (x, y) with x in `xs` and y in `ys` is white.
::testing::AssertionResult IsWhite(const pc::RgbImage& shot, const std::vector<int>& xs,
                                   const std::vector<int>& ys);

// Whether `shot` shows the victory picture: its place mostly coloured, the main screen's frame
// gone.
::testing::AssertionResult ShowsVictoryPicture(const pc::RgbImage& shot);

// The status rows below the play board.
enum class StatusRow { kStepCount, kStartTime, kFinishTime };

// Whether `shot` shows `text` in white on black in status row `row`, character cell by character
// cell as the graphics kernel writes it, and nothing else white in the row's cleared cells.
::testing::AssertionResult ShowsStatus(const pc::RgbImage& shot, StatusRow row,
                                       std::string_view text);

}  // namespace scripts_test
