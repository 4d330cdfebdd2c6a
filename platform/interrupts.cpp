#include "platform/interrupts.h"

#include "platform/halt.h"
#include "platform/run.h"

namespace platform {
namespace {

constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
constexpr std::uint16_t kDacDataPort = 0x3C9;
constexpr std::uint16_t kVideoWindowSegment = 0xA000;
// The runtime's report for a reach outside what the machine provides: a far call to no code, a
// write to memory the program does not own.
constexpr std::uint16_t kGeneralProtectionFault = 216;

}  // namespace

void Intr(std::uint8_t number, Registers& registers) {
  pc::Machine& machine = CurrentRun().machine();
  // Interrupts with no handler return at once, as through an empty vector.
  if (number == kVideoBiosInterrupt) machine.video_bios().Interrupt(registers);
  if (number == kMouseInterrupt) machine.mouse().Call(registers);
}

void PortOut(std::uint16_t port, std::uint8_t value) {
  // Ports with no device behind them ignore the write.
  pc::Vga& vga = CurrentRun().machine().vga();
  if (port == kDacWriteIndexPort) vga.WriteDacIndex(value);
  if (port == kDacDataPort) vga.WriteDacData(value);
}

void WriteMemory(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  if (segment != kVideoWindowSegment) RunError(kGeneralProtectionFault);
  CurrentRun().machine().vga().WriteWindow(offset, value);
}

std::uint8_t ReadMemory(std::uint16_t segment, std::uint16_t offset) {
  // The program owns no other memory a far pointer could reach; past the ROM's 32 KiB, and
  // anywhere else, a read is answered as a write there is: with the runtime error.
  if (segment == kVideoWindowSegment) return CurrentRun().machine().vga().ReadWindow(offset);
  if (segment == pc::VideoBios::kRomSegment && offset < pc::VideoBios::kRomBytes) {
    return pc::VideoBios::RomByte(offset);
  }
  RunError(kGeneralProtectionFault);
}

void FarCall(std::uint16_t segment, std::uint16_t offset, Registers& registers) {
  if (!pc::VideoBios::IsWindowFunction(segment, offset)) RunError(kGeneralProtectionFault);
  pc::Machine& machine = CurrentRun().machine();
  machine.video_bios().WindowFunction(registers);
}

}  // namespace platform
