/*
 * Prepares the process's shared headless machine for one input: it is restarted, then given a
 * picture in memory and, if the input's byte asks, a planned file fault. Callers get a reference
 * to the same machine each time, so a later call restarts what an earlier one returned.
 */
#include "fuzz/fuzz_machine.h"

#include <utility>

#include "pc/file_system.h"
#include "platform/files.h"

namespace fuzz {

hosts::headless::HeadlessMachine& RestartedMachine() {
  static hosts::headless::HeadlessMachine pc;
  // A directory that cannot exist: any name the program opens that the harness does not serve
  // is not found.
  pc.machine().files().set_directory("/nonexistent/fuzz");
  pc.Restart();
  return pc;
}

hosts::headless::HeadlessMachine& RestartedMachineServing(std::string name,
                                                          std::vector<std::uint8_t> picture,
                                                          std::uint8_t fault_choice) {
  hosts::headless::HeadlessMachine& pc = RestartedMachine();
  pc::FileSystem& files = pc.machine().files();
  files.ServeFromMemory(std::move(name), std::move(picture));
  if ((fault_choice & 0x80) == 0) return pc;
  static constexpr pc::FileSystem::Fault kFaults[4] = {{platform::kAccessDenied, false},
                                                       {platform::kInvalidHandle, false},
                                                       {platform::kDiskReadError, false},
                                                       {0, true}};
  // The low four bits, 0 to 15, become operation 1 to 16. For example, A3h plans a disk read error
  // at the fourth operation.
  files.PlanFault(std::size_t{1} + (fault_choice & 0x0F), kFaults[(fault_choice >> 4) & 3]);
  return pc;
}

}  // namespace fuzz
