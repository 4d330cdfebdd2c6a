// The game on the headless machine with the painted pictures, played by keys alone through the
// keyboard mouse on the game's own targets: every button lights up where the keys put the
// pointer, as it does under the mouse, and Enter there runs the button.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "app/buttons.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "hosts/headless/forwarding_host.h"
#include "hosts/keyboard_mouse/game_targets.h"
#include "platform/program.h"
#include "platform/run.h"
#include "tests/scripts/screen_checks.h"
#include "tests/scripts/script_run.h"

namespace {

using hosts::keyboard_mouse::Key;

constexpr Key kUp{0x48, true};
constexpr Key kDown{0x50, true};
constexpr Key kRight{0x4D, true};
constexpr Key kEnter{13};
// Far apart in virtual time: a search, and a whole solution played at 100 ms a move, end well
// before the next key.
constexpr std::uint64_t kKeyInterval = 5000;

// The game's host, with keys given to the keyboard mouse one at a time, each at the guest's
// first look for input from its time on (as the window hands them over), and what the screen
// and the boards look like just before each next key.
class KeysHost final : public hosts::headless::ForwardingHost {
 public:
  explicit KeysHost(hosts::keyboard_mouse::Layout layout) : keys_(std::move(layout)) {}

  // Each key's time is kKeyInterval after the previous one's.
  void Give(Key key) {
    const std::uint64_t at = kKeyInterval * (keys_given_.size() + 1);
    keys_given_.push_back({at, key});
    script().At(at, hosts::headless::Wait{});
  }

  // The screen and the play board as they stood before key `index` (0 for the first) was taken.
  const pc::RgbImage& ScreenBefore(std::size_t index) const { return screens_.at(index); }
  const solver::Board& PlayBoardBefore(std::size_t index) const { return boards_.at(index); }

  void Poll(pc::Machine& machine, pc::PollKind kind) override {
    keys_.NotePoll(kind);
    while (!keys_given_.empty() && keys_given_.front().first <= script().now_ms()) {
      screens_[taken_] = machine.vga().Render();
      boards_[taken_] = app::State().PlayBoard;
      ++taken_;
      keys_.TakeKey(machine, keys_given_.front().second);
      keys_given_.pop_front();
    }
    ForwardingHost::Poll(machine, kind);
  }

 private:
  hosts::keyboard_mouse::KeyboardMouse keys_;
  std::deque<std::pair<std::uint64_t, Key>> keys_given_;
  std::size_t taken_ = 0;
  std::map<std::size_t, pc::RgbImage> screens_;
  std::map<std::size_t, solver::Board> boards_;
};

TEST(ButtonsByKeysTest, EveryButtonLightsUpWhereTheKeysPointAndEnterRunsIt) {
  KeysHost host(hosts::keyboard_mouse::GameLayout());
  platform::Run game(host);
  game.machine().files().set_directory(scripts_test::GameDirectory());
  // The first arrow puts the pointer on the blank (cell 9), the next takes it to Step; then up
  // the buttons to Shuffle, and each button's click in turn: Shuffle, Solve, Step, Play.
  const std::pair<Key, std::uint8_t> keys_and_lit_buttons[] = {
      {kRight, app::kNoButton},      {kRight, app::kNextButton},  {kUp, app::kPlayAllButton},
      {kUp, app::kSolveButton},      {kUp, app::kScrambleButton}, {kEnter, app::kScrambleButton},
      {kDown, app::kSolveButton},    {kEnter, app::kSolveButton}, {kDown, app::kPlayAllButton},
      {kDown, app::kNextButton},     {kEnter, app::kNextButton},  {kUp, app::kPlayAllButton},
      {kEnter, app::kPlayAllButton}, {kRight, app::kNoButton}};
  for (const auto& key_and_lit : keys_and_lit_buttons) host.Give(key_and_lit.first);
  platform::RunProgram(game, app::MainLoop);
  ASSERT_TRUE(host.script().script_ended());

  // After each key on a button, the button shows its highlight.
  for (std::size_t i = 0; i < std::size(keys_and_lit_buttons); ++i) {
    if (keys_and_lit_buttons[i].second == app::kNoButton) continue;
    const app::Button& button = app::ButtonById(keys_and_lit_buttons[i].second);
    EXPECT_TRUE(scripts_test::ShowsPicture(host.ScreenBefore(i + 1), std::string(button.picture),
                                           button.highlight.x, button.highlight.y))
        << "after key " << i << ", " << button.picture << " is not lit";
  }
  constexpr solver::Board kOrdered{{1, 2, 3, 4, 5, 6, 7, 8, 0}};
  const solver::Board shuffled = host.PlayBoardBefore(6);
  EXPECT_NE(shuffled, kOrdered) << "Shuffle did not scramble the board";
  EXPECT_NE(host.script().output(), "") << "Solve printed no board";
  EXPECT_NE(host.PlayBoardBefore(11), shuffled) << "Step played no move";
  EXPECT_EQ(host.PlayBoardBefore(13), kOrdered) << "Play did not reach the goal";
}

}  // namespace
