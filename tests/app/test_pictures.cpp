/*
 * Writes one-colour BMP files into a freshly made temporary directory that lives as long as its
 * object. A picture is assembled in memory in file order, headers, palette, then pixels, and
 * written out in one go. Numbers go in lowest byte first, as the format wants.
 */
#include "tests/app/test_pictures.h"

#include <array>
#include <fstream>
#include <random>
#include <vector>

namespace app_test {
namespace {

// The standard palette of the 16-colour mode as blue, green, red in 8 bits per component.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kStandardPalette = {{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 170, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 85, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

PictureDirectory::PictureDirectory() {
  std::random_device random;
  path_ =
      std::filesystem::temp_directory_path() / ("eightpuzzle_pictures_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

PictureDirectory::~PictureDirectory() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void PictureDirectory::AddSolidPicture(const std::string& name, int width, int height,
                                       std::uint8_t color) {
  // Two pixels share a byte and rows are padded to whole 4-byte units: width 8 takes 4 bytes,
  // width 9 takes 8.
  const auto row_bytes = static_cast<std::uint32_t>(4 * ((width + 7) / 8));
  const std::uint32_t palette_bytes = 16 * 4;
  const std::uint32_t pixel_offset = 14 + 40 + palette_bytes;
  const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> bytes = {'B', 'M'};
  PutLittleEndian(bytes, pixel_offset + pixel_bytes, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, pixel_offset, 4);
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(bytes, 1, 2);  // planes
  PutLittleEndian(bytes, 4, 2);  // bits per pixel
  // No compression, then size, resolution and colour counts left at zero; these 24 bytes complete
  // the 40-byte header.
  for (int field = 0; field < 6; ++field) PutLittleEndian(bytes, 0, 4);
  for (const auto& entry : kStandardPalette) {
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    bytes.push_back(0);
  }
  // The index goes into both halves of the byte, so 5 gives 0x55. It must be 0 to 15: 18 would
  // give 0x32.
  const auto both_pixels = static_cast<std::uint8_t>(color << 4 | color);
  bytes.insert(bytes.end(), pixel_bytes, both_pixels);
  std::ofstream file(path_ / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace app_test
