#pragma once

#include <cstdint>
#include <string_view>

#include "app/screen_layout.h"

namespace app {

// The time of day as the runtime reports it.
struct TimeOfDay {
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t hundredths;
};

TimeOfDay ReadTimeOfDay();

// Fills the area with colour 0.
void ClearArea(const Rect& area);
// The value in decimal, as short as possible, in colour 15.
void DrawNumberText(Point place, std::int32_t value);
// "minute : second", each as a number text, in colour 15.
void DrawTimeText(Point place, const TimeOfDay& time);
void DrawPicture(Point place, std::string_view file_name);
void DrawPicture(const PlacedPicture& picture);

}  // namespace app
