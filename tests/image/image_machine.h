#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "pc/rgb_image.h"
#include "platform/graph.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tests/image/bmp_builder.h"

namespace image_test {

using Rgb = std::array<std::uint8_t, 3>;

// What the monitor shows for a colour stored in a picture file: the DAC keeps the top 6 bits of
// each component and the display scales them back to 8.
inline Rgb Shown(Colour colour) {
  const auto scale = [](std::uint8_t v) {
    const auto dac = static_cast<std::uint8_t>(v >> 2);
    return static_cast<std::uint8_t>(dac << 2 | dac >> 4);
  };
  return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

// The DAC entry a colour stored in a picture file loads as: the top 6 bits of each component.
inline pc::DacColor Reduced(Colour colour) {
  return {static_cast<std::uint8_t>(colour.red >> 2), static_cast<std::uint8_t>(colour.green >> 2),
          static_cast<std::uint8_t>(colour.blue >> 2)};
}

inline Rgb At(const pc::RgbImage& image, int x, int y) {
  const auto i =
      static_cast<std::size_t>((y * pc::RgbImage::kWidth + x) * pc::RgbImage::kBytesPerPixel);
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// A distinct colour for every entry, with the low two bits of each component set so that a
// component that is not reduced to 6 bits shows.
inline std::vector<Colour> TestPalette(int entries) {
  std::vector<Colour> palette;
  for (int i = 0; i < entries; ++i) {
    palette.push_back({static_cast<std::uint8_t>(16 * (i % 16) + 3),
                       static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 37 % 256 | 3)});
  }
  return palette;
}

// Names parameterised cases after their `name` field.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const {
    return param_info.param.name;
  }
};

// The headless host, with a look at the machine each time the program waits: what the user sees
// while a wait lasts.
class WatchedHost final : public pc::Host {
 public:
  explicit WatchedHost(hosts::headless::HeadlessHost& host) : host_(host) {}

  std::function<void(pc::Machine&)> on_delay;

  bool HasDisplay() const override { return host_.HasDisplay(); }
  std::uint32_t MillisecondsSinceMidnight() override { return host_.MillisecondsSinceMidnight(); }
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    if (on_delay) on_delay(machine);
    host_.Delay(machine, milliseconds);
  }
  void Poll(pc::Machine& machine, pc::PollKind kind) override { host_.Poll(machine, kind); }
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    return host_.WriteConsole(stream, bytes);
  }

 private:
  hosts::headless::HeadlessHost& host_;
};

// A fresh emulated PC on the headless host, with a directory of its own for the picture files.
class ImageMachine : public ::testing::Test {
 protected:
  ImageMachine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "image_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
    directory_ = pattern;
    machine_.files().set_directory(directory_);
  }
  ~ImageMachine() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(directory_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // Runs `program` as the guest and hands back its exit code.
  int Run(const std::function<void()>& program) { return platform::RunProgram(run_, program); }

  pc::Vga& vga() { return machine_.vga(); }

  // Enters the 640x480 16-colour mode of the main screen; call inside Run.
  static void EnterGraphicsMode() {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
  }

  std::vector<pc::DacColor> DacEntries() {
    std::vector<pc::DacColor> entries;
    for (int i = 0; i < 256; ++i) entries.push_back(vga().Dac(static_cast<std::uint8_t>(i)));
    return entries;
  }

  std::filesystem::path directory_;
  hosts::headless::HeadlessHost headless_;
  WatchedHost host_{headless_};
  platform::Run run_{host_};
  pc::Machine& machine_ = run_.machine();
  // Current for the whole test, so the test reads the picture readers' globals between runs.
  platform::CurrentRunScope current_{run_};
};

}  // namespace image_test
