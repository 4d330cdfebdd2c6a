#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// Where everything sits on the 640x480 main screen; the painter paints the picture set for
// these places too.

struct Rect {
  std::int16_t x1;
  std::int16_t y1;
  std::int16_t x2;
  std::int16_t y2;
};

struct Point {
  std::int16_t x;
  std::int16_t y;
};

// A picture file and the place of its top-left corner.
struct PlacedPicture {
  std::string_view file_name;
  Point place;
};

// The left edges that identify the two boards on the screen.
inline constexpr std::int16_t kPlayBoardLeft = 30;
inline constexpr std::int16_t kGoalBoardLeft = 360;
// Both boards' grids start here; each cell is a 60-pixel square.
inline constexpr std::int16_t kBoardTop = 80;
inline constexpr std::int16_t kCellSize = 60;
// A tile's picture sits this far inside its cell's grid lines.
inline constexpr std::int16_t kTileInset = 1;

// The window's pictures, in the order the main screen draws them.
inline constexpr PlacedPicture kBackdrop = {"warna", {1, 1}};
inline constexpr PlacedPicture kTitleBar = {"judul.bmp", {10, 38}};
inline constexpr PlacedPicture kCloseBoxPicture = {"silang.bmp", {528, 38}};
inline constexpr PlacedPicture kWordmark = {"n1.bmp", {1, 1}};
inline constexpr PlacedPicture kStepsLabel = {"langkah.bmp", {20, 300}};
inline constexpr PlacedPicture kStartLabel = {"mulai.bmp", {20, 325}};
inline constexpr PlacedPicture kFinishLabel = {"selesai.bmp", {20, 350}};
inline constexpr PlacedPicture kCopyright = {"copy.bmp", {520, 450}};
inline constexpr PlacedPicture kProgramName = {"nama.bmp", {20, 450}};

// The close box of the title bar: a click in it ends the program.
inline constexpr Rect kCloseBox = {530, 38, 551, 58};

// The status area beside the labels: "blank .bmp" covers "cari.bmp" in the same place once a
// search is over; "final .bmp" below them when the goal is reached by hand.
inline constexpr PlacedPicture kSearchingPicture = {"cari.bmp", {250, 240}};
inline constexpr PlacedPicture kBlankStatusPicture = {"blank .bmp", kSearchingPicture.place};
// "final .bmp" fills the area the main screen clears of it.
inline constexpr Rect kFinalPictureArea = {250, 400, 350, 440};
inline constexpr PlacedPicture kFinalPicture = {"final .bmp",
                                                {kFinalPictureArea.x1, kFinalPictureArea.y1}};
// The three status rows beside the labels, cleared as one or the step count's alone.
inline constexpr Point kStepCountPlace = {180, 307};
inline constexpr Point kStartTimePlace = {180, 332};
inline constexpr Point kFinishTimePlace = {180, 357};
inline constexpr Rect kStepCountRow = {kStepCountPlace.x, kStepCountPlace.y, 280, 330};
inline constexpr Rect kStatusRows = {kStepCountPlace.x, kStepCountPlace.y, kStepCountRow.x2, 375};

// The victory screen's 256-colour picture, shown after the goal is reached; ShowVictoryScreen
// draws its first column one pixel right of this place.
inline constexpr PlacedPicture kVictoryPicture = {"menang.bmp", {160, 40}};

}  // namespace app
