/*
 * Reads the clock and draws the status texts and pictures through the platform and image layers.
 * Text goes on top of what is already there, so a caller clears the area first when old digits
 * must go.
 */
#include "app/status.h"

#include <string>

#include "image/bitmap.h"
#include "platform/clock.h"
#include "platform/graph.h"

namespace app {
namespace {

constexpr std::uint16_t kTextColor = 15;
constexpr std::uint16_t kClearColor = 0;

void DrawText(Point place, const std::string& text) {
  // Set at every call, since other drawing changes the shared colour.
  platform::SetColor(kTextColor);
  platform::OutTextXY(place.x, place.y, text);
}

}  // namespace

TimeOfDay ReadTimeOfDay() {
  TimeOfDay time{};
  platform::GetTime(time.hour, time.minute, time.second, time.hundredths);
  return time;
}

void ClearArea(const Rect& area) {
  platform::SetFillStyle(platform::kSolidFill, kClearColor);
  platform::Bar(area.x1, area.y1, area.x2, area.y2);
}

void DrawNumberText(Point place, std::int32_t value) { DrawText(place, std::to_string(value)); }

// Numbers are not padded and the hour is left out: 14:07:05 reads "7 : 5".
void DrawTimeText(Point place, const TimeOfDay& time) {
  DrawText(place, std::to_string(time.minute) + " : " + std::to_string(time.second));
}

void DrawPicture(Point place, std::string_view file_name) {
  image::DrawBitmap(place.x, place.y, file_name);
}

void DrawPicture(const PlacedPicture& picture) { DrawPicture(picture.place, picture.file_name); }

}  // namespace app
