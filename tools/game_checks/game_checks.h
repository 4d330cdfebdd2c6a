#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/buttons.h"
#include "hosts/headless/forwarding_host.h"
#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace game_checks {

// Where a player aims: the centre of cell 1..9 of the board whose left edge is `left`, and the
// centre of a rectangle (a button's click rectangle, the close box).
hosts::headless::Move CellCentre(int left, int cell);
hosts::headless::Move Centre(const app::Rect& rect);

// What must hold of the game whenever it looks for input:
// - both boards are arrangements of 0..8 that can reach each other (the same parity of
//   inversions among the eight tiles);
// - in the 16-colour mode, each of the 18 cells on the screen shows the picture of its tile;
// - the heap holds no more records than the solution kept.
// Built from the picture set on a machine of its own, it then checks the game's machine.
class GameChecker {
 public:
  // The tiles' pictures as a fresh screen shows them, drawn from "0.bmp" .. "8.bmp" by
  // `reference`, a run of its own; std::runtime_error when one cannot be drawn.
  explicit GameChecker(platform::Run& reference);

  // What is wrong with the game running on `machine` as the current run, or nothing. The screen
  // is compared only when video memory was written since the last call, since that is when it
  // can have changed.
  std::string Check(pc::Machine& machine);

 private:
  static constexpr int kTileSide = 59;
  using TilePicture = std::array<std::uint8_t, kTileSide * kTileSide>;

  std::string CheckScreen(pc::Machine& machine) const;

  std::array<TilePicture, 9> tiles_{};
  // The display's pixel generation when the screen was last checked; none before the first.
  std::optional<std::uint32_t> checked_generation_;
};

// A headless host that checks the game at every poll, before the poll goes on; the first fault
// found goes to `fault()` and ends the run with kFaultExitCode.
class CheckedHost final : public hosts::headless::ForwardingHost {
 public:
  static constexpr int kFaultExitCode = -2;

  explicit CheckedHost(GameChecker& checker) : checker_(checker) {}

  // Runs at every poll once the game has been checked, before the script delivers its input:
  // a host of its own can schedule more input there.
  void set_before_input(std::function<void(pc::Machine&)> before_input) {
    before_input_ = std::move(before_input);
  }
  // What the program writes is only counted, not kept: a long session would pile it up.
  void set_console_discarded(bool discarded) { console_discarded_ = discarded; }
  std::uint64_t console_bytes() const { return console_bytes_; }
  const std::string& fault() const { return fault_; }
  std::uint64_t polls() const { return polls_; }

  void Poll(pc::Machine& machine, pc::PollKind kind) override;
  bool WriteConsole(pc::ConsoleStream stream, std::string_view bytes) override {
    console_bytes_ += bytes.size();
    return console_discarded_ || ForwardingHost::WriteConsole(stream, bytes);
  }

 private:
  GameChecker& checker_;
  std::function<void(pc::Machine&)> before_input_;
  bool console_discarded_ = false;
  std::uint64_t console_bytes_ = 0;
  std::string fault_;
  std::uint64_t polls_ = 0;
};

}  // namespace game_checks
