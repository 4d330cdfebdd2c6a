#include "fuzz/fuzz_machine.h"

namespace fuzz {

hosts::headless::HeadlessPc& RestartedPc() {
  static hosts::headless::HeadlessPc pc;
  // A directory that cannot exist: any name the program opens that the harness does not serve
  // is not found.
  pc.machine().files().set_directory("/nonexistent/fuzz");
  pc.Restart();
  return pc;
}

}  // namespace fuzz
