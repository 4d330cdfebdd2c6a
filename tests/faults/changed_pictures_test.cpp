// A picture set with DOS's upper-case names, found only through the directory's listing, and a
// picture the player puts in during the game under a name of yet another case: it shows from
// its next drawing on. A listing kept from before the change is not used, whether the directory
// had been still for long or was changed within the clock tick of the listing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/fault_game.h"

namespace faults_test {
namespace {

namespace fs = std::filesystem;

// After the search, whose status picture only a listing finds, before its solution is played.
constexpr std::uint64_t kAfterTheSearchMs = 3500;

struct ChangeCase {
  const char* what;
  // Whether the directory was last changed an hour before the game, so that its listing is
  // kept from the first.
  bool still_for_an_hour;
  // Whether the change leaves the directory's modification time as it was, as one within the
  // file system's clock tick does.
  bool same_modification_time;
};

void PrintTo(const ChangeCase& change_case, std::ostream* out) { *out << change_case.what; }

void SetModificationTime(const fs::path& directory, const timespec& time) {
  const timespec times[2] = {time, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, directory.c_str(), times, 0), 0);
}

timespec ModificationTime(const fs::path& directory) {
  struct stat status{};
  ::stat(directory.c_str(), &status);
  return status.st_mtim;
}

// Renames every picture in `directory` to its upper-case name, as on a DOS disk.
void UpperCaseNames(const fs::path& directory) {
  std::vector<fs::path> pictures;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    pictures.push_back(entry.path());
  }
  for (const fs::path& picture : pictures) {
    std::string name = picture.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    fs::rename(picture, directory / name);
  }
}

class ChangedPicturesTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  ChangedPicturesTest() {
    std::string pattern = (fs::temp_directory_path() / "changed_pictures.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::copy(GameDirectory(), root_ / "changed");
    UpperCaseNames(root_ / "changed");
    fs::copy(GameDirectory(), root_ / "from_the_start");
    // The picture put in: the blank's, for tile 5.
    fs::copy_file(root_ / "from_the_start/0.bmp", root_ / "from_the_start/5.bmp",
                  fs::copy_options::overwrite_existing);
  }
  ~ChangedPicturesTest() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_P(ChangedPicturesTest, ThePicturePutInShows) {
  const ChangeCase& change_case = GetParam();
  const fs::path changed = root_ / "changed";
  if (change_case.still_for_an_hour) SetModificationTime(changed, {::time(nullptr) - 3600, 0});
  GameSetup setup;
  setup.directory = changed;
  bool done = false;
  setup.on_poll = [&](std::uint64_t now_ms) {
    if (done || now_ms < kAfterTheSearchMs) return;
    const timespec before = ModificationTime(changed);
    fs::remove(changed / "5.BMP");
    fs::copy_file(changed / "0.BMP", changed / "5.Bmp");
    if (change_case.same_modification_time) SetModificationTime(changed, before);
    done = true;
  };
  const GameRun run = PlayGame(setup);
  ASSERT_TRUE(done);

  GameSetup reference;
  reference.directory = root_ / "from_the_start";
  const GameRun expected = PlayGame(reference);
  EXPECT_EQ(run.exit_code, expected.exit_code);
  EXPECT_TRUE(run.screen == expected.screen);
  // The picture put in makes a difference to see.
  EXPECT_FALSE(run.screen == PlayGame(GameSetup{}).screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedPicturesTest,
                         ::testing::Values(ChangeCase{"after_an_hour_still", true, false},
                                           ChangeCase{"within_the_clock_tick", false, true}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace faults_test
