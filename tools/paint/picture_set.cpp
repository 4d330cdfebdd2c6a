#include "tools/paint/picture_set.h"

#include <string>

#include "tools/paint/bmp_writer.h"
#include "tools/paint/control_pictures.h"
#include "tools/paint/frame_pictures.h"
#include "tools/paint/palette.h"
#include "tools/paint/tile_pictures.h"
#include "tools/paint/victory_picture.h"

namespace paint {
namespace {

constexpr int kTileSize = 59;  // a 60-pixel cell inside its grid lines
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;
constexpr int kLabelWidth = 156;
constexpr int kLabelHeight = 22;
constexpr int kSearchingWidth = 80;
constexpr int kSearchingHeight = 24;

Picture Shared(std::string name, Point place, int width, int height, Painter paint) {
  return {std::move(name), place, width, height, Depth::kShared16, std::move(paint)};
}

}  // namespace

std::vector<Picture> PictureSet() {
  std::vector<Picture> set;
  // Tiles are drawn in every cell of both boards; the place given is the first cell's.
  for (int value = 0; value <= 8; ++value) {
    set.push_back(Shared(std::to_string(value) + ".bmp", {31, 81}, kTileSize, kTileSize,
                         [value](Canvas& c, const Fonts& f, Point) { PaintTile(c, f, value); }));
  }
  set.push_back(Shared("warna", {1, 1}, 638, 478,
                       [](Canvas& c, const Fonts&, Point place) { PaintBackdrop(c, place); }));
  set.push_back(Shared("n1.bmp", {1, 1}, 190, 28, PaintWordmark));
  set.push_back(Shared("judul.bmp", {10, 38}, 518, 21,
                       [](Canvas& c, const Fonts& f, Point) { PaintTitleBar(c, f); }));
  set.push_back(Shared("silang.bmp", {528, 38}, 24, 21,
                       [](Canvas& c, const Fonts&, Point) { PaintCloseBox(c); }));
  const struct {
    const char* file_name;
    int y;
    const char* label;
  } buttons[] = {{"input.bmp", 80, "Shuffle"},
                 {"solusi.bmp", 115, "Solve"},
                 {"simulasi.bmp", 150, "Play"},
                 {"next.bmp", 185, "Step"}};
  for (const auto& button : buttons) {
    const std::string label = button.label;
    set.push_back(Shared(button.file_name, {240, button.y}, kButtonWidth, kButtonHeight,
                         [label](Canvas& c, const Fonts& f, Point) { PaintButton(c, f, label); }));
  }
  const struct {
    const char* file_name;
    int y;
    const char* label;
  } labels[] = {{"langkah.bmp", 300, "Steps"}, {"mulai.bmp", 325, "Start"},
                {"selesai.bmp", 350, "Finish"}};
  for (const auto& status : labels) {
    const std::string label = status.label;
    set.push_back(Shared(status.file_name, {20, status.y}, kLabelWidth, kLabelHeight,
                         [label](Canvas& c, const Fonts& f, Point) { PaintStatusLabel(c, f, label); }));
  }
  set.push_back(Shared("cari.bmp", {250, 240}, kSearchingWidth, kSearchingHeight,
                       [](Canvas& c, const Fonts& f, Point) { PaintSearching(c, f); }));
  set.push_back(Shared("blank .bmp", {250, 240}, kSearchingWidth, kSearchingHeight,
                       [](Canvas& c, const Fonts&, Point) { PaintWindowPatch(c); }));
  set.push_back(Shared("final .bmp", {250, 400}, 100, 40,
                       [](Canvas& c, const Fonts& f, Point) { PaintSolved(c, f); }));
  set.push_back(Shared("copy.bmp", {520, 450}, 110, 18,
                       [](Canvas& c, const Fonts& f, Point) { PaintCopyright(c, f); }));
  set.push_back(Shared("nama.bmp", {20, 450}, 180, 18,
                       [](Canvas& c, const Fonts& f, Point) { PaintProgramName(c, f); }));
  set.push_back({"menang.bmp", {160, 40}, 320, 400, Depth::kVictory256,
                 [](Canvas& c, const Fonts& f, Point) { PaintVictory(c, f); }});
  return set;
}

std::vector<std::uint8_t> PaintFile(const Picture& picture, const Fonts& fonts) {
  Canvas canvas(picture.width, picture.height, 0);
  picture.paint(canvas, fonts, picture.place);
  if (picture.depth == Depth::kVictory256) {
    return EncodeBmp8(canvas, VictoryPalette(), kVictoryStillColours);
  }
  return EncodeBmp4(canvas, SharedPalette());
}

void PaintPictureSet(const Fonts& fonts, const std::filesystem::path& directory) {
  for (const Picture& picture : PictureSet()) {
    WriteFile(directory / picture.file_name, PaintFile(picture, fonts));
  }
}

}  // namespace paint
