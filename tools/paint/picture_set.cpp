/*
 * Describes the pictures as data first and paints them afterwards. PictureSet builds a list in
 * which each entry carries a size, a screen position, a colour depth and a painter function;
 * nothing is drawn while the list is built. PaintFile then runs one painter on a fresh canvas and
 * encodes the result with the palette its depth calls for, and PaintPictureSet writes each result
 * under the entry's file name.
 */
#include "tools/paint/picture_set.h"

#include <array>
#include <string>
#include <string_view>

#include "app/buttons.h"
#include "app/screen_layout.h"
#include "tools/paint/bmp_writer.h"
#include "tools/paint/control_pictures.h"
#include "tools/paint/frame_pictures.h"
#include "tools/paint/palette.h"
#include "tools/paint/tile_pictures.h"
#include "tools/paint/victory_picture.h"

namespace paint {
namespace {

// first_tile is shifted by the same inset, so a tile starts past the grid line and ends at the
// cell's far edge.
constexpr int kTileSize = app::kCellSize - app::kTileInset;  // a cell inside its grid lines
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;
constexpr int kLabelWidth = 156;
constexpr int kLabelHeight = 22;
constexpr int kSearchingWidth = 80;
constexpr int kSearchingHeight = 24;

// Converts the application's point type to the painter's own, field by field.
Point ScreenPlace(app::Point place) { return {place.x, place.y}; }

// Fixes the depth to the 16-colour palette, so painters passed here must use only the indices 0 to
// 15.
Picture Shared(std::string_view name, app::Point place, int width, int height, Painter paint) {
  return {std::string(name), ScreenPlace(place), width, height, Depth::kShared16, std::move(paint)};
}
Picture Shared(const app::PlacedPicture& picture, int width, int height, Painter paint) {
  return Shared(picture.file_name, picture.place, width, height, std::move(paint));
}

// The word on each button, by its id 1..4.
constexpr std::array<const char*, app::kButtons.size()> kButtonLabels = {"Shuffle", "Solve", "Play",
                                                                         "Step"};

}  // namespace

// The painters are kept in the list and run after this function has returned, so they capture what
// they need by value; a reference to a loop variable or local label would dangle.
std::vector<Picture> PictureSet() {
  std::vector<Picture> set;
  // Tiles are drawn in every cell of both boards; the place given is the first cell's.
  const app::Point first_tile = {app::kPlayBoardLeft + app::kTileInset,
                                 app::kBoardTop + app::kTileInset};
  // Nine files, 0.bmp to 8.bmp; 0 is the empty cell.
  for (int value = 0; value <= 8; ++value) {
    set.push_back(Shared(std::to_string(value) + ".bmp", first_tile, kTileSize, kTileSize,
                         [value](Canvas& c, const Fonts& f, Point) { PaintTile(c, f, value); }));
  }
  // The position is passed on here because the backdrop's gradient and frame are computed in
  // screen coordinates.
  set.push_back(Shared(app::kBackdrop, 638, 478,
                       [](Canvas& c, const Fonts&, Point place) { PaintBackdrop(c, place); }));
  // Needs no lambda: PaintWordmark already has the three parameters of a Painter.
  set.push_back(Shared(app::kWordmark, 190, 28, PaintWordmark));
  set.push_back(Shared(app::kTitleBar, 518, 21,
                       [](Canvas& c, const Fonts& f, Point) { PaintTitleBar(c, f); }));
  set.push_back(Shared(app::kCloseBoxPicture, 24, 21,
                       [](Canvas& c, const Fonts&, Point) { PaintCloseBox(c); }));
  for (const app::Button& button : app::kButtons) {
    // Ids start at 1 and the array at 0, so id 2 takes entry 1, "Solve". A button added to
    // app::kButtons needs its word in kButtonLabels at the matching place.
    const std::string label = kButtonLabels[button.id - 1u];
    set.push_back(Shared(button.picture, button.normal, kButtonWidth, kButtonHeight,
                         [label](Canvas& c, const Fonts& f, Point) { PaintButton(c, f, label); }));
  }
  const struct {
    const app::PlacedPicture& picture;
    const char* label;
  } labels[] = {
      {app::kStepsLabel, "Steps"}, {app::kStartLabel, "Start"}, {app::kFinishLabel, "Finish"}};
  for (const auto& status : labels) {
    const std::string label = status.label;
    set.push_back(
        Shared(status.picture, kLabelWidth, kLabelHeight,
               [label](Canvas& c, const Fonts& f, Point) { PaintStatusLabel(c, f, label); }));
  }
  set.push_back(Shared(app::kSearchingPicture, kSearchingWidth, kSearchingHeight,
                       [](Canvas& c, const Fonts& f, Point) { PaintSearching(c, f); }));
  // Has the searching picture's size, so either covers the other exactly when drawn at the same
  // position.
  set.push_back(Shared(app::kBlankStatusPicture, kSearchingWidth, kSearchingHeight,
                       [](Canvas& c, const Fonts&, Point) { PaintWindowPatch(c); }));
  // The area's far edges are exclusive here: x1 = 10 and x2 = 110 would give a width of 100, not
  // 101.
  set.push_back(Shared(app::kFinalPicture, app::kFinalPictureArea.x2 - app::kFinalPictureArea.x1,
                       app::kFinalPictureArea.y2 - app::kFinalPictureArea.y1,
                       [](Canvas& c, const Fonts& f, Point) { PaintSolved(c, f); }));
  set.push_back(Shared(app::kCopyright, 110, 18,
                       [](Canvas& c, const Fonts& f, Point) { PaintCopyright(c, f); }));
  set.push_back(Shared(app::kProgramName, 180, 18,
                       [](Canvas& c, const Fonts& f, Point) { PaintProgramName(c, f); }));
  // Built directly because Shared would set the 16-colour depth; this is the one entry with a
  // palette of its own.
  set.push_back({std::string(app::kVictoryPicture.file_name),
                 ScreenPlace(app::kVictoryPicture.place), 320, 400, Depth::kVictory256,
                 [](Canvas& c, const Fonts& f, Point) { PaintVictory(c, f); }});
  return set;
}

std::vector<std::uint8_t> PaintFile(const Picture& picture, const Fonts& fonts) {
  Canvas canvas(picture.width, picture.height, 0);
  picture.paint(canvas, fonts, picture.place);
  // The depth must match the painter, since indices mean different colours: 2 is dark green in the
  // shared palette but dark gold in the victory one.
  if (picture.depth == Depth::kVictory256) {
    return EncodeBmp8(canvas, VictoryPalette(), kVictoryStillColours);
  }
  return EncodeBmp4(canvas, SharedPalette());
}

void PaintPictureSet(const Fonts& fonts, const std::filesystem::path& directory) {
  // Each file is encoded in memory before WriteFile is called, so an exception while painting
  // leaves the earlier files written and the current one untouched.
  for (const Picture& picture : PictureSet()) {
    WriteFile(directory / picture.file_name, PaintFile(picture, fonts));
  }
}

}  // namespace paint
