#pragma once

#include <cstdint>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "pc/host.h"

namespace hosts::headless {

// A host around a scripted headless host that hands every call on to it: a harness overrides
// only the calls it watches and ends them with this class's own.
class ForwardingHost : public pc::Host {
 public:
  HeadlessHost& script() { return script_; }

  bool HasDisplay() const override { return script_.HasDisplay(); }
  std::uint32_t MillisecondsSinceMidnight() override { return script_.MillisecondsSinceMidnight(); }
  void Delay(pc::Machine& machine, std::uint32_t milliseconds) override {
    script_.Delay(machine, milliseconds);
  }
  void Poll(pc::Machine& machine, pc::PollKind kind) override { script_.Poll(machine, kind); }
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    return script_.WriteConsole(stream, bytes);
  }

 private:
  HeadlessHost script_;
};

}  // namespace hosts::headless
