// Any bytes as the victory picture, a key waiting so that the colour cycling ends after its
// first step. The first byte may plan a file fault (fuzz::RestartedMachineServing), the next sets
// up the video BIOS (bit 0 clear: no VESA; bits 1-3: the window granularity), the next four are the
// position (x, y), the rest is the file. Failing file operations end the program with the runtime
// error report, as they should.

#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_machine.h"
#include "image/victory.h"

namespace {

// 0: a BIOS without a usable granularity.
constexpr std::array<std::uint16_t, 8> kGranularities{64, 32, 16, 8, 4, 2, 1, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t fault = input.TakeByte();
  const std::uint8_t bios = input.TakeByte();
  const std::int16_t x = input.TakeWord();
  const std::int16_t y = input.TakeWord();
  hosts::headless::HeadlessMachine& pc =
      fuzz::RestartedMachineServing("menang.bmp", input.TakeRest(), fault);
  pc.machine().video_bios().SetVesaPresent((bios & 1) != 0);
  pc.machine().video_bios().SetWindowGranularityKib(kGranularities[(bios >> 1) & 7]);
  pc.machine().keyboard().Push('x');
  pc.Run([&] { image::ShowVictoryScreen("menang.bmp", x, y); });
  return 0;
}
