/*
 * Loads the BMP files of one directory into shared buffers and registers them with a machine's
 * file system. Size and the first two bytes sort each regular file as picture, no picture or
 * failed. One failure discards the whole load, so a caller gets every picture or nothing.
 */
#include "hosts/headless/memory_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <system_error>

namespace hosts::headless {
namespace {

// Every BMP file starts with these two bytes.
constexpr std::array<char, 2> kBmpSignature = {'B', 'M'};

enum class ReadResult { kPicture, kNoPicture, kFailed };

// Reads the file at `path` into `bytes` in one read of its size, if it is a picture.
ReadResult ReadPicture(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream stream(path, std::ios::binary);
  if (error || !stream) return ReadResult::kFailed;
  std::array<char, kBmpSignature.size()> start{};
  // A file of 0 or 1 bytes counts as no picture, not as a failure, so it does not stop the load.
  if (size < start.size() || !stream.read(start.data(), start.size()) || start != kBmpSignature) {
    return ReadResult::kNoPicture;
  }
  bytes.resize(size);
  std::copy(start.begin(), start.end(), bytes.begin());
  // A file of just the signature leaves 0 bytes, a read that succeeds; one that shrank since it
  // was measured comes up short and fails.
  const auto rest = static_cast<std::streamsize>(size - start.size());
  if (!stream.read(reinterpret_cast<char*>(bytes.data() + start.size()), rest)) {
    return ReadResult::kFailed;
  }
  return ReadResult::kPicture;
}

}  // namespace

std::optional<PicturesInMemory> PicturesInMemory::Read(const std::filesystem::path& directory) {
  PicturesInMemory pictures;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!entry.is_regular_file()) continue;
    std::vector<std::uint8_t> bytes;
    switch (ReadPicture(entry.path(), bytes)) {
      case ReadResult::kPicture:
        pictures.pictures_.emplace_back(
            entry.path().filename().string(),
            std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
        break;
      case ReadResult::kNoPicture:
        break;
      case ReadResult::kFailed:
        return std::nullopt;
    }
  }
  // A directory that cannot be opened gives an empty loop, so only this check tells it from one
  // without pictures.
  if (error) return std::nullopt;
  return pictures;
}

void PicturesInMemory::ServeTo(pc::FileSystem& files) const {
  for (const auto& [name, bytes] : pictures_) files.ServeFromMemory(name, bytes);
}

}  // namespace hosts::headless
