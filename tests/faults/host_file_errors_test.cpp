// The host's own file errors during a whole game, from the picture set on the disk: each maps to
// the DOS error the program reports, or leaves a picture undrawn while the game goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/files.h"
#include "platform/hosts/headless/headless_host.h"
#include "tests/faults/fault_game.h"

namespace faults_test {
namespace {

namespace fs = std::filesystem;

constexpr int kScriptEnded = hosts::headless::HeadlessHost::kScriptEndedExitCode;
// After the scramble, before the search.
constexpr std::uint64_t kDuringTheGameMs = 2000;

struct HostErrorCase {
  const char* what;
  // Changes the copy of the picture set before the game, or at its first poll after
  // kDuringTheGameMs when `during_the_game`.
  std::function<void(const fs::path& pictures)> change;
  bool during_the_game;
  int exit_code;
};

void PrintTo(const HostErrorCase& error_case, std::ostream* out) { *out << error_case.what; }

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
  ~HostFileErrorsTest() override { fs::remove_all(root_); }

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
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFileErrorsTest,
    ::testing::Values(
        HostErrorCase{"victory_picture_is_a_directory",
                      [](const fs::path& p) { Replace(p / "menang.bmp", [](auto& f) { fs::create_directory(f); }); },
                      false, platform::kAccessDenied},
        // Opened, but every read of it fails on the host.
        HostErrorCase{"victory_picture_unreadable",
                      [](const fs::path& p) {
                        Replace(p / "menang.bmp", [](auto& f) { fs::create_symlink("/proc/self/mem", f); });
                      },
                      false, platform::kDiskReadError},
        HostErrorCase{"victory_picture_vanishes",
                      [](const fs::path& p) { fs::remove(p / "menang.bmp"); }, true,
                      platform::kFileNotFound},
        HostErrorCase{"picture_directory_vanishes",
                      [](const fs::path& p) { fs::remove_all(p); }, true, platform::kPathNotFound},
        HostErrorCase{"tile_picture_vanishes", [](const fs::path& p) { fs::remove(p / "5.bmp"); },
                      true, kScriptEnded},
        HostErrorCase{"tile_picture_is_a_directory",
                      [](const fs::path& p) { Replace(p / "5.bmp", [](auto& f) { fs::create_directory(f); }); },
                      false, kScriptEnded},
        HostErrorCase{"tile_picture_unreadable",
                      [](const fs::path& p) {
                        Replace(p / "5.bmp", [](auto& f) { fs::create_symlink("/proc/self/mem", f); });
                      },
                      true, kScriptEnded}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace faults_test
