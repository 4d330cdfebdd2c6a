// The host the benchmarks run the program on when only the program's own work should cost
// anything.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/host.h"
#include "pc/machine.h"

namespace bench {

// A host whose user never does anything, whose clock stands still and whose console goes
// nowhere; with a display or without one.
class StillHost final : public pc::Host {
 public:
  explicit StillHost(bool has_display) : has_display_(has_display) {}

  bool HasDisplay() const override { return has_display_; }
  std::uint32_t MillisecondsSinceMidnight() override { return 0; }
  void Delay(pc::Machine&, std::uint32_t) override {}
  void Poll(pc::Machine&, pc::PollKind) override {}
  bool WriteConsole(pc::ConsoleStream, std::string_view) override { return true; }

 private:
  bool has_display_;
};

}  // namespace bench
