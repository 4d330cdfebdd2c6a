#include "fuzz/fuzz_machine.h"

#include "platform/files.h"

namespace fuzz {

hosts::headless::HeadlessPc& RestartedPc() {
  static hosts::headless::HeadlessPc pc;
  // A directory that cannot exist: any name the program opens that the harness does not serve
  // is not found.
  pc.machine().files().set_directory("/nonexistent/fuzz");
  pc.Restart();
  return pc;
}

void PlanFileFault(std::uint8_t choice, pc::FileSystem& files) {
  if ((choice & 0x80) == 0) return;
  static constexpr pc::FileSystem::Fault kFaults[4] = {
      {platform::kAccessDenied, false}, {platform::kInvalidHandle, false},
      {platform::kDiskReadError, false}, {0, true}};
  files.PlanFault(std::size_t{1} + (choice & 0x0F), kFaults[(choice >> 4) & 3]);
}

}  // namespace fuzz
