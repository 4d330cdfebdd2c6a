#include "image/vesa.h"

#include <array>

#include "image/image_state.h"
#include "image/little_endian.h"
#include "platform/interrupts.h"

namespace image {

namespace {

using platform::Registers;

constexpr std::uint16_t kVesaSuccess = 0x004F;
constexpr std::uint16_t kControllerInfo = 0x4F00;
constexpr std::uint16_t kModeInfo = 0x4F01;
constexpr std::uint16_t kSetVesaMode = 0x4F02;
constexpr std::uint16_t kTextMode3 = 0x0003;
constexpr std::uint16_t kMode101 = 0x0101;
constexpr std::size_t kGranularityOffset = 0x04;
constexpr std::size_t kWindowFuncOffset = 0x0C;
constexpr std::uint16_t kBankKilobytes = 64;
constexpr std::uint16_t kVideoSegment = 0xA000;
constexpr std::uint32_t kBytesPerLine = 640;
constexpr std::uint16_t kDacWriteIndex = 0x3C8;
constexpr std::uint16_t kDacData = 0x3C9;

// Asks the VESA BIOS for `function` into `buffer`; true when it answers success.
bool AskVesa(std::uint16_t function, std::uint16_t mode, std::array<std::uint8_t, 256>& buffer) {
  Registers registers;
  registers.ax = function;
  registers.cx = mode;
  registers.es = buffer.data();
  registers.di = 0;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
  return registers.ax == kVesaSuccess;
}

// Shows window A at `position`, in granularity units.
void PositionWindow(std::uint16_t position) {
  Registers registers;
  registers.bx = Registers::Word(0, 0);  // BH 0: set the position; BL 0: window A
  registers.dx = position;
  platform::FarCall(State().VesaWindowFunc.segment, State().VesaWindowFunc.offset, registers);
}

}  // namespace

bool DetectVesa101() {
  std::array<std::uint8_t, 256> buffer{};
  if (!AskVesa(kControllerInfo, 0, buffer)) return false;
  if (!AskVesa(kModeInfo, kMode101, buffer)) return false;

  std::uint16_t granularity = ReadWord(buffer.data(), kGranularityOffset);
  const FarAddress window_func{ReadWord(buffer.data(), kWindowFuncOffset + 2),
                               ReadWord(buffer.data(), kWindowFuncOffset)};
  // A granularity of 0 never doubles to 64 KB, and without a window function no bank but the
  // first could be shown: either way the mode is of no use to the viewer.
  if (granularity == 0 || (window_func.segment == 0 && window_func.offset == 0)) return false;

  std::uint16_t shift = 0;
  for (; granularity < kBankKilobytes; granularity = static_cast<std::uint16_t>(granularity * 2))
    ++shift;
  State().VesaBankShift = shift;
  State().VesaWindowFunc = window_func;
  return true;
}

void SetVesaMode101() {
  Registers registers;
  registers.ax = kSetVesaMode;
  registers.bx = kMode101;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
  State().VesaCurrentBank = 0;
  PositionWindow(0);
}

void SetTextMode() {
  Registers registers;
  registers.ax = kTextMode3;
  platform::Intr(platform::kVideoBiosInterrupt, registers);
}

void PutPixel101(std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  const std::uint32_t offset = y * kBytesPerLine + x;
  const auto bank = static_cast<std::uint16_t>(offset >> 16);
  if (bank != State().VesaCurrentBank) {
    State().VesaCurrentBank = bank;
    PositionWindow(static_cast<std::uint16_t>(bank << State().VesaBankShift));
  }
  platform::WriteMemory(kVideoSegment, static_cast<std::uint16_t>(offset & 0xFFFF), colour);
}

void LoadDacPalette(const DacTable& table) {
  platform::PortOut(kDacWriteIndex, 0);
  for (const std::uint8_t component : table) platform::PortOut(kDacData, component);
}

}  // namespace image
