// Any bytes as a picture for DrawBitmap on a fresh headless machine in the 16-colour mode. The
// first four bytes are the position (x, y; negative centres the picture), the rest the file.

#include <cstddef>
#include <cstdint>

#include "image/bitmap.h"
#include "image/fuzz/fuzz_input.h"
#include "platform/graph.h"
#include "platform/hosts/headless/headless_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  image::fuzz::FuzzInput input(data, size);
  const std::int16_t x = input.TakeWord();
  const std::int16_t y = input.TakeWord();
  input.WriteRestAs(image::fuzz::ScratchDirectory(), "picture.bmp");

  hosts::headless::HeadlessPc pc;
  pc.machine().files().set_directory(image::fuzz::ScratchDirectory());
  pc.Run([&] {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
    image::DrawBitmap(x, y, "picture.bmp");
  });
  return 0;
}
