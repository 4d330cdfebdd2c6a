/*
 * Turns parsed script events into actions on the headless host's timeline, then runs the game's
 * main loop against them. Schedule comes before RunGame, which returns only when the run is over.
 */
#include "tools/run_script/script_runner.h"

#include "app/main_loop.h"
#include "app/program_state.h"

namespace run_script {
namespace {

namespace headless = hosts::headless;
using Kind = ScriptEvent::Kind;

pc::MouseButton ToMouseButton(ScriptEvent::Button button) {
  switch (button) {
    case ScriptEvent::Button::kLeft:
      return pc::MouseButton::kLeft;
    case ScriptEvent::Button::kRight:
      return pc::MouseButton::kRight;
    case ScriptEvent::Button::kMiddle:
      return pc::MouseButton::kMiddle;
  }
  // Reached only by a value outside the enumerators, since each named button returns from the
  // switch.
  return pc::MouseButton::kLeft;
}

headless::Action ToAction(const ScriptEvent& event, const std::filesystem::path& output_directory) {
  switch (event.kind) {
    case Kind::kMove:
      return headless::Move{event.x, event.y};
    case Kind::kPress:
      return headless::Button{ToMouseButton(event.button), true};
    case Kind::kRelease:
      return headless::Button{ToMouseButton(event.button), false};
    case Kind::kKey:
      return headless::Key{event.code};
    case Kind::kScreenshot:
      // The path operator joins a relative name, so out and a.png give out/a.png, but an absolute
      // name replaces output_directory altogether.
      return headless::Screenshot{output_directory / event.path};
    case Kind::kSetTime:
      return headless::SetTimeOfDay{event.time_of_day_ms};
    case Kind::kWait:
      return headless::Wait{};
  }
  return headless::Wait{};
}

}  // namespace

void Schedule(const std::vector<ScriptEvent>& script, headless::HeadlessHost& host,
              const std::filesystem::path& output_directory) {
  for (const ScriptEvent& event : script) host.At(event.at_ms, ToAction(event, output_directory));
}

headless::RunResult RunGame(headless::HeadlessMachine& pc,
                            const std::filesystem::path& game_directory) {
  // Set before the run starts, because the game reads its pictures from here while MainLoop runs;
  // screenshot paths don't depend on it.
  pc.machine().files().set_directory(game_directory);
  return pc.Run(app::MainLoop);
}

}  // namespace run_script
