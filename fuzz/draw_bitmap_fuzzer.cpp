// Any bytes as a picture for DrawBitmap in the 16-colour mode. The first byte may plan a file
// fault (fuzz::RestartedMachineServing), the next four are the position (x, y; negative centres the
// picture), the rest the file.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_machine.h"
#include "image/bitmap.h"
#include "platform/graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t fault = input.TakeByte();
  const std::int16_t x = input.TakeWord();
  const std::int16_t y = input.TakeWord();
  hosts::headless::HeadlessMachine& pc =
      fuzz::RestartedMachineServing("picture.bmp", input.TakeRest(), fault);
  pc.Run([&] {
    std::int16_t driver = platform::kVgaDriver;
    std::int16_t mode = platform::kVgaHiMode;
    platform::InitGraph(driver, mode, "");
    image::DrawBitmap(x, y, "picture.bmp");
  });
  return 0;
}
