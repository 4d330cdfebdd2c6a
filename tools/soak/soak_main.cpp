// A long session on the headless machine: random clicks on the cells and the buttons, pointer
// moves, keys, waits and changes of the time of day, now and then a goal reached by hand and its
// victory screen, over many hours of virtual time; the game checked at every poll
// (tools/game_checks). Heap records, open files and the process's memory (resident, or under
// AddressSanitizer the heap) are reported after the warm-up (a tenth of the inputs), half way and
// at the end; the memory must stay flat after the warm-up, and the close box must end the game at
// the end. The victory screens reached are counted; with --end-on-victory the inputs must run out
// while one shows.
//   soak [-C GAME_DIRECTORY] [--end-on-victory] INPUTS [SEED]
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/boards.h"
#include "app/buttons.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "hosts/headless/headless_machine.h"
#include "platform/program.h"
#include "platform/run.h"
#include "solver/moves.h"
#include "tools/game_checks/game_checks.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef SOAK_UNDER_ASAN
// The sanitizer runtime's count of the bytes the program holds on its heap (GCC ships no header
// that declares it), under the runtime's own reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace headless = hosts::headless;

// The process's memory may grow by this much after the warm-up: the allocator's own
// bookkeeping.
constexpr long kFlatKib = 1024;

#ifdef SOAK_UNDER_ASAN
// Under AddressSanitizer resident memory holds the sanitizer's own stores as well, which fill
// for a while after the warm-up: freed blocks held back from reuse, and the stack frames that
// GCC 14's runtime keeps to catch a use after return (1.6 to 2.5 MiB more by the end of a short
// soak, against 0.5 to 0.8 MiB on GCC 12). The program's own memory is the heap it holds, as the
// sanitizer's allocator counts it.
constexpr const char* kMemoryName = "heap";
long MemoryKib() { return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024); }
#else
constexpr const char* kMemoryName = "resident";
long MemoryKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
#endif

struct Figures {
  std::uint64_t inputs;
  double virtual_hours;
  std::size_t heap_records;
  std::size_t open_files;
  long memory_kib;
};

headless::Move ButtonCentre(std::uint8_t id) {
  return game_checks::Centre(app::ButtonById(id).click);
}

// Makes up the player's next input whenever the script has run out of it.
class RandomPlayer {
 public:
  RandomPlayer(std::uint64_t inputs, std::uint32_t seed) : inputs_(inputs), random_(seed) {}

  std::uint64_t inputs() const { return given_; }
  std::uint64_t clicks() const { return clicks_; }
  std::uint64_t keys() const { return keys_; }
  bool done() const { return given_ >= inputs_; }

  void GiveNext(headless::HeadlessHost& host) {
    std::uint64_t at = host.now_ms() + Below(400) + 20;
    if (done()) {
      // The inputs may run out while the victory screen waits: only a key ends it, and a key on
      // the main screen does no harm.
      ++keys_;
      host.At(at, headless::Key{'x'});
      Click(host, at + 100, game_checks::Centre(app::kCloseBox));
      return;
    }
    ++given_;
    const std::uint32_t kind = Below(100);
    if (kind < 45) {
      Click(host, at,
            game_checks::CellCentre(Below(2) == 0 ? app::kPlayBoardLeft : app::kGoalBoardLeft,
                                    static_cast<std::uint8_t>(1 + Below(9))));
    } else if (kind < 70) {
      Click(host, at, ButtonCentre(static_cast<std::uint8_t>(1 + Below(4))));
    } else if (kind < 80) {
      host.At(at, headless::Move{static_cast<int>(Below(640)), 70 + static_cast<int>(Below(410))});
    } else if (kind < 90) {
      ++keys_;
      host.At(at, headless::Key{static_cast<std::uint8_t>(Below(256)), Below(4) == 0});
    } else if (kind < 95) {
      host.At(at + Below(10'000), headless::Wait{});
    } else if (kind < 97) {
      host.At(at, headless::SetTimeOfDay{Below(24u * 3600 * 1000)});
    } else {
      ReachTheGoalByHand(host, at);
    }
  }

 private:
  std::uint32_t Below(std::uint32_t range) { return static_cast<std::uint32_t>(random_() % range); }

  void Click(headless::HeadlessHost& host, std::uint64_t at, headless::Move place) {
    ++clicks_;
    host.At(at, place);
    host.At(at, headless::Button{pc::MouseButton::kLeft, true});
    host.At(at + 30, headless::Button{pc::MouseButton::kLeft, false});
  }

  // With the boards alike, a tile beside the blank slides there and back, which reaches the
  // goal; otherwise the search and the whole solution first.
  void ReachTheGoalByHand(headless::HeadlessHost& host, std::uint64_t at) {
    if (app::State().PlayBoard != app::State().GoalBoard) {
      Click(host, at, ButtonCentre(app::kSolveButton));
      Click(host, at + 2000, ButtonCentre(app::kPlayAllButton));
      return;
    }
    const std::uint8_t blank = solver::FindBlank(app::State().PlayBoard);
    const std::uint8_t beside =
        blank == 9 ? 8 : static_cast<std::uint8_t>(blank + (blank % 3 == 0 ? -1 : 1));
    Click(host, at, game_checks::CellCentre(app::kPlayBoardLeft, beside));
    Click(host, at + 200, game_checks::CellCentre(app::kPlayBoardLeft, blank));
    ++keys_;
    host.At(at + 5000, headless::Key{'x'});
  }

  std::uint64_t inputs_;
  std::mt19937 random_;
  std::uint64_t given_ = 0;
  std::uint64_t clicks_ = 0;
  std::uint64_t keys_ = 0;
};

void Report(const char* when, const Figures& figures) {
  std::printf(
      "soak %-8s inputs %8llu  virtual %6.2f h  heap records %3zu  open files %zu  %s %6ld KiB\n",
      when, static_cast<unsigned long long>(figures.inputs), figures.virtual_hours,
      figures.heap_records, figures.open_files, kMemoryName, figures.memory_kib);
}

}  // namespace

int main(int argc, char** argv) {
  std::string game_directory = EIGHTPUZZLE_GAME_DIR;
  int first = 1;
  if (argc > first + 1 && std::string(argv[first]) == "-C") {
    game_directory = argv[first + 1];
    first += 2;
  }
  const bool must_end_on_victory = argc > first && std::string(argv[first]) == "--end-on-victory";
  if (must_end_on_victory) ++first;
  if (argc - first < 1 || argc - first > 2) {
    std::fprintf(stderr, "usage: soak [-C GAME_DIRECTORY] [--end-on-victory] INPUTS [SEED]\n");
    return 64;
  }
  const std::uint64_t inputs = std::strtoull(argv[first], nullptr, 10);
  const auto seed = static_cast<std::uint32_t>(
      argc - first == 2 ? std::strtoul(argv[first + 1], nullptr, 10) : 1);

  headless::HeadlessMachine reference;
  reference.machine().files().set_directory(game_directory);
  game_checks::GameChecker checker(reference.run());
  game_checks::CheckedHost host(checker);
  host.set_console_discarded(true);
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directory(game_directory);

  RandomPlayer player(inputs, seed);
  Figures figures[3]{};
  const std::uint64_t sample_at[3] = {inputs / 10, inputs / 2, inputs};
  int samples = 0;
  // The victory screen is the one picture shown in the VESA mode.
  bool on_victory_screen = false;
  std::uint64_t victory_screens = 0;
  bool ran_out = false;
  bool ran_out_on_victory_screen = false;
  host.set_before_input([&](pc::Machine& running) {
    const bool victory = running.vga().mode() == pc::VideoMode::kPacked640x480;
    if (victory && !on_victory_screen) ++victory_screens;
    on_victory_screen = victory;
    if (host.script().pending_events() > 0) return;
    if (player.done() && !ran_out) {
      ran_out = true;
      ran_out_on_victory_screen = victory;
    }
    while (samples < 3 && player.inputs() >= sample_at[samples]) {
      figures[samples++] = {player.inputs(), static_cast<double>(host.script().now_ms()) / 3.6e6,
                            platform::CurrentRun().heap().LiveRecords(),
                            running.files().OpenFiles(), MemoryKib()};
      Report(samples == 1 ? "warm" : samples == 2 ? "middle" : "end", figures[samples - 1]);
      std::fflush(stdout);
    }
    player.GiveNext(host.script());
  });
  const int exit_code = platform::RunProgram(run, app::MainLoop);

  std::printf(
      "soak: %llu clicks and %llu keys, %llu polls, %llu victory screens, "
      "%.2f virtual hours\n",
      static_cast<unsigned long long>(player.clicks()),
      static_cast<unsigned long long>(player.keys()), static_cast<unsigned long long>(host.polls()),
      static_cast<unsigned long long>(victory_screens),
      static_cast<double>(host.script().now_ms()) / 3.6e6);
  if (exit_code == game_checks::CheckedHost::kFaultExitCode) {
    std::fprintf(stderr, "soak FAILED: %s\n", host.fault().c_str());
    return 1;
  }
  if (exit_code != 0 || samples < 3) {
    std::fprintf(stderr, "soak FAILED: the game ended with exit code %d after %llu inputs\n",
                 exit_code, static_cast<unsigned long long>(player.inputs()));
    return 1;
  }
  if (must_end_on_victory && !ran_out_on_victory_screen) {
    std::fprintf(stderr, "soak FAILED: the inputs ran out %s\n",
                 ran_out ? "on the main screen, not on a victory screen" : "never");
    return 1;
  }
  if (figures[2].memory_kib - figures[0].memory_kib > kFlatKib || figures[2].open_files != 0) {
    std::fprintf(stderr, "soak FAILED: memory or files grew after the warm-up\n");
    return 1;
  }
  return 0;
}
