#pragma once

#include <cstdint>

#include "app/buttons.h"

namespace app {

// The time of day as the runtime reports it.
struct TimeOfDay {
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t hundredths;
};

TimeOfDay ReadTimeOfDay();

// The status area beside the labels of the main screen.
inline constexpr Point kStatusPicturePlace = {250, 240};  // "cari.bmp" or "blank .bmp"
inline constexpr Point kFinalPicturePlace = {250, 400};   // "final .bmp"
inline constexpr Rect kFinalPictureArea = {250, 400, 350, 440};
inline constexpr Point kStepCountPlace = {180, 307};
inline constexpr Point kStartTimePlace = {180, 332};
inline constexpr Point kFinishTimePlace = {180, 357};
inline constexpr Rect kStepCountRow = {180, 307, 280, 330};
inline constexpr Rect kStatusRows = {180, 307, 280, 375};

// Fills the area with colour 0.
void ClearArea(const Rect& area);
// The value in decimal, as short as possible, in colour 15.
void DrawNumberText(Point place, std::int32_t value);
// "minute : second", each as a number text, in colour 15.
void DrawTimeText(Point place, const TimeOfDay& time);
void DrawPicture(Point place, std::string_view file_name);

}  // namespace app
