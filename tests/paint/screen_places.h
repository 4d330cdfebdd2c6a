#pragma once

// The places the game's main screen draws its pictures at, and how far each may reach.

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace paint_test {

// Where the game draws a picture and the last screen column and row it may reach there.
struct Place {
  std::string name;
  int x, y;
  int last_x, last_y;
};

inline void PrintTo(const Place& place, std::ostream* out) { *out << '"' << place.name << '"'; }

inline std::vector<Place> MainScreenPlaces() {
  std::vector<Place> places;
  // A tile fills its cell inside the grid lines: cells are 60 pixels from line to line and the
  // tile starts one pixel inside, so the next line is 59 pixels on.
  for (int value = 0; value <= 8; ++value)
    places.push_back({std::to_string(value) + ".bmp", 31, 81, 89, 139});
  places.push_back({"warna", 1, 1, 639, 479});
  places.push_back({"n1.bmp", 1, 1, 639, 37});         // above the title bar at y 38
  places.push_back({"judul.bmp", 10, 38, 527, 58});    // up to the close-box picture
  places.push_back({"silang.bmp", 528, 38, 551, 58});  // the close box ends at (551, 58)
  places.push_back({"input.bmp", 240, 80, 329, 109});
  places.push_back({"solusi.bmp", 240, 115, 329, 144});
  places.push_back({"simulasi.bmp", 240, 150, 329, 179});
  places.push_back({"next.bmp", 240, 185, 329, 214});
  // Labels: values are written from x 180; the next label starts 25 rows lower.
  places.push_back({"langkah.bmp", 20, 300, 179, 324});
  places.push_back({"mulai.bmp", 20, 325, 179, 349});
  places.push_back({"selesai.bmp", 20, 350, 179, 374});
  // Inside the window body, left of the goal board's grid at x 360, above its edge at y 280.
  places.push_back({"cari.bmp", 250, 240, 359, 279});
  places.push_back({"blank .bmp", 250, 240, 359, 279});
  places.push_back({"final .bmp", 250, 400, 350, 440});  // the area cleared before it is drawn
  places.push_back({"nama.bmp", 20, 450, 519, 479});     // left of the copyright line
  places.push_back({"copy.bmp", 520, 450, 639, 479});
  return places;
}

inline std::string TestName(const ::testing::TestParamInfo<Place>& param) {
  std::string name;
  for (char c : param.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace paint_test
