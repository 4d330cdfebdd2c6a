// The host's own file errors during a whole game, from the picture set on the disk: each maps to
// the DOS error the program reports, or leaves a picture undrawn while the game goes on.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cerrno>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/boards.h"
#include "hosts/headless/headless_host.h"
#include "pc/vga.h"
#include "platform/files.h"
#include "tests/faults/fault_game.h"

namespace faults_test {

// Whether the host's directory listings fail, as on a damaged disk.
std::atomic<bool> ListingsFail = false;

}  // namespace faults_test

// The host's readdir, defined in the test program so that it comes before the C library's: it
// fails with an input/output error while ListingsFail is set.
extern "C" dirent* readdir(DIR* directory) {
  if (faults_test::ListingsFail) {
    errno = EIO;
    return nullptr;
  }
  using Readdir = dirent* (*)(DIR*);
  static const auto next_readdir = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
  return next_readdir(directory);
}

namespace faults_test {
namespace {

namespace fs = std::filesystem;

constexpr int kScriptEnded = hosts::headless::HeadlessHost::kScriptEndedExitCode;
// After the scramble, before the search.
constexpr std::uint64_t kDuringTheGameMs = 2000;
// The tile whose picture the tile cases take away.
constexpr std::uint8_t kFaultedTile = 5;
// The window's light grey body, which an undrawn cell shows.
constexpr std::uint8_t kBodyColour = 7;

struct HostErrorCase {
  const char* what;
  // Changes the copy of the picture set before the game, or at its first poll after
  // kDuringTheGameMs when `during_the_game`.
  std::function<void(const fs::path& pictures)> change;
  bool during_the_game;
  int exit_code;
  // Whether kFaultedTile's picture is left undrawn, all else on the screen as in a game without
  // the error.
  bool tile_undrawn = false;
};

void PrintTo(const HostErrorCase& error_case, std::ostream* out) { *out << error_case.what; }

// Whether (x, y) lies inside the grid lines of a cell of either board that shows kFaultedTile at
// the end of `run`.
bool InFaultedTileCell(const GameRun& run, int x, int y) {
  const auto in_board = [&](const solver::Board& board, int left) {
    for (std::uint8_t cell = 1; cell <= 9; ++cell) {
      if (board[cell] != kFaultedTile) continue;
      const int cell_left = left + app::kCellSize * ((cell - 1) % 3);
      const int cell_top = app::kBoardTop + app::kCellSize * ((cell - 1) / 3);
      if (x > cell_left && x < cell_left + app::kCellSize && y > cell_top &&
          y < cell_top + app::kCellSize) {
        return true;
      }
    }
    return false;
  };
  return in_board(run.play_board, app::kPlayBoardLeft) ||
         in_board(run.goal_board, app::kGoalBoardLeft);
}

// The final screen of `run` is that of `unfaulted`, but for kFaultedTile's cells, which show the
// bare body instead of the picture.
void ExpectOnlyTheFaultedTileUndrawn(const GameRun& run, const GameRun& unfaulted) {
  ASSERT_EQ(run.screen.size(), unfaulted.screen.size());
  ASSERT_EQ(run.play_board, unfaulted.play_board);
  ASSERT_EQ(run.goal_board, unfaulted.goal_board);
  std::size_t changed_elsewhere = 0;
  std::size_t drawn_in_cell = 0;
  std::size_t differing_in_cell = 0;
  for (int y = 0; y < pc::Vga::kHeight; ++y) {
    for (int x = 0; x < pc::Vga::kWidth; ++x) {
      const std::size_t at =
          static_cast<std::size_t>(y) * pc::Vga::kWidth + static_cast<std::size_t>(x);
      if (!InFaultedTileCell(run, x, y)) {
        changed_elsewhere += run.screen[at] != unfaulted.screen[at];
        continue;
      }
      drawn_in_cell += run.screen[at] != kBodyColour;
      differing_in_cell += run.screen[at] != unfaulted.screen[at];
    }
  }
  EXPECT_EQ(changed_elsewhere, 0u);
  EXPECT_EQ(drawn_in_cell, 0u);
  EXPECT_GT(differing_in_cell, 0u);
}

// The picture `name` under a name of another case, which only the directory's listing finds,
// and every listing failing from then on.
void RenameAndFailListings(const fs::path& pictures, const char* name, const char* dos_name) {
  fs::rename(pictures / name, pictures / dos_name);
  ListingsFail = true;
}

void Replace(const fs::path& file, const std::function<void(const fs::path&)>& make) {
  fs::remove(file);
  make(file);
}

class HostFileErrorsTest : public ::testing::TestWithParam<HostErrorCase> {
 protected:
  HostFileErrorsTest() {
    std::string pattern = (fs::temp_directory_path() / "host_file_errors.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    pictures_ = root_ / "game";
    fs::copy(GameDirectory(), pictures_);
  }
  ~HostFileErrorsTest() override {
    ListingsFail = false;
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path pictures_;
};

TEST_P(HostFileErrorsTest, TheGameEndsAsTheErrorSays) {
  const HostErrorCase& error_case = GetParam();
  GameSetup setup;
  setup.directory = pictures_;
  bool changed = false;
  if (error_case.during_the_game) {
    setup.on_poll = [&](std::uint64_t now_ms) {
      if (changed || now_ms < kDuringTheGameMs) return;
      error_case.change(pictures_);
      changed = true;
    };
  } else {
    error_case.change(pictures_);
  }
  const GameRun run = PlayGame(setup);
  if (error_case.during_the_game) {
    EXPECT_TRUE(changed);
  }
  EXPECT_EQ(run.exit_code, error_case.exit_code);
  if (error_case.exit_code == kScriptEnded) {
    EXPECT_EQ(run.error, "");
  } else {
    EXPECT_TRUE(IsRuntimeErrorReport(run.error, error_case.exit_code)) << run.error;
  }
  if (error_case.tile_undrawn) ExpectOnlyTheFaultedTileUndrawn(run, PlayGame(GameSetup{}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFileErrorsTest,
    ::testing::Values(
        HostErrorCase{"victory_picture_is_a_directory",
                      [](const fs::path& p) {
                        Replace(p / "menang.bmp", [](auto& f) { fs::create_directory(f); });
                      },
                      false, platform::kAccessDenied},
        // Opened, but every read of it fails on the host.
        HostErrorCase{"victory_picture_unreadable",
                      [](const fs::path& p) {
                        Replace(p / "menang.bmp",
                                [](auto& f) { fs::create_symlink("/proc/self/mem", f); });
                      },
                      false, platform::kDiskReadError},
        HostErrorCase{"victory_picture_vanishes",
                      [](const fs::path& p) { fs::remove(p / "menang.bmp"); }, true,
                      platform::kFileNotFound},
        HostErrorCase{"picture_directory_vanishes", [](const fs::path& p) { fs::remove_all(p); },
                      true, platform::kPathNotFound},
        HostErrorCase{"tile_picture_vanishes", [](const fs::path& p) { fs::remove(p / "5.bmp"); },
                      true, kScriptEnded, true},
        HostErrorCase{"tile_picture_is_a_directory",
                      [](const fs::path& p) {
                        Replace(p / "5.bmp", [](auto& f) { fs::create_directory(f); });
                      },
                      false, kScriptEnded, true},
        HostErrorCase{"tile_picture_unreadable",
                      [](const fs::path& p) {
                        Replace(p / "5.bmp",
                                [](auto& f) { fs::create_symlink("/proc/self/mem", f); });
                      },
                      true, kScriptEnded, true},
        HostErrorCase{
            "victory_picture_not_listable",
            [](const fs::path& p) { RenameAndFailListings(p, "menang.bmp", "MENANG.BMP"); }, false,
            platform::kAccessDenied},
        // The tile and the status pictures, which only a listing finds, are left undrawn.
        HostErrorCase{"tile_picture_not_listable",
                      [](const fs::path& p) { RenameAndFailListings(p, "5.bmp", "5.BMP"); }, true,
                      kScriptEnded}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace faults_test
