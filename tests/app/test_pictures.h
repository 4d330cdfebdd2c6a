#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app_test {

// A scratch directory of BMP pictures for one test, removed with it.
class PictureDirectory {
 public:
  PictureDirectory();
  PictureDirectory(const PictureDirectory&) = delete;
  PictureDirectory& operator=(const PictureDirectory&) = delete;
  ~PictureDirectory();

  const std::filesystem::path& path() const { return path_; }

  // A 4-bit picture `width` x `height` filled with colour index `color`, with the standard
  // 16-colour palette, so that drawing it leaves the screen's colours as they were.
  void AddSolidPicture(const std::string& name, int width, int height, std::uint8_t color);

 private:
  std::filesystem::path path_;
};

}  // namespace app_test
