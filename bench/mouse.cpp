// One poll of the game's main loop through the mouse interface: a press report and the five
// rectangle tests, with the pointer moving between polls. A poll loop runs these without pause,
// so their cost bounds how fast the game answers the mouse.
#include <benchmark/benchmark.h>

#include "hosts/headless/headless_machine.h"
#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace {

void BM_MainLoopPoll(benchmark::State& state) {
  hosts::headless::HeadlessMachine machine;
  platform::CurrentRunScope scope(machine.run());
  int step = 0;
  for (auto _ : state) {
    machine.machine().mouse().MoveTo(step % 640, step % 480);
    ++step;
    mouse::PressInfo info{};
    mouse::GetButtonPress(0, info);
    bool inside = false;
    for (std::int16_t button = 0; button < 5; ++button) {
      inside |= mouse::MouseInRect(240, static_cast<std::int16_t>(80 + 30 * button), 400,
                                   static_cast<std::int16_t>(105 + 30 * button));
    }
    benchmark::DoNotOptimize(inside);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_MainLoopPoll);

}  // namespace
