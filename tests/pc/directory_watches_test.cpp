// The kernel's word on a watched directory: a name put in moves the count, and a watch handed to
// another object by a move goes on watching there, the one it left watching nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "pc/dos_names.h"

namespace pc_test {
namespace {

namespace fs = std::filesystem;

class DirectoryWatchesTest : public ::testing::Test {
 protected:
  DirectoryWatchesTest() {
    std::string pattern = (fs::temp_directory_path() / "directory_watches_test.XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
    // Descriptor 0 open, so that a watch closing a descriptor it does not own shows.
    if (::fcntl(0, F_GETFD) == -1) standard_input_ = ::open("/dev/null", O_RDONLY);
  }
  ~DirectoryWatchesTest() override {
    fs::remove_all(directory_);
    if (standard_input_ >= 0) ::close(standard_input_);
  }

  static std::ptrdiff_t OpenDescriptors() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  }

  // Whether a name put into the directory now moves the count of `watches`.
  bool SeesANewName(pc::DirectoryWatches& watches) {
    const std::uint64_t before = watches.Changes();
    std::ofstream(directory_ / ("new" + std::to_string(++names_) + ".bmp")) << "BM";
    return watches.Changes() != before;
  }

  fs::path directory_;
  int standard_input_ = -1;
  int names_ = 0;
};

TEST_F(DirectoryWatchesTest, ANamePutInMovesTheCount) {
  pc::DirectoryWatches watches;
  ASSERT_TRUE(watches.Watch(directory_));
  const std::uint64_t before = watches.Changes();
  EXPECT_EQ(watches.Changes(), before) << "nothing changed";
  EXPECT_TRUE(SeesANewName(watches));
}

// Handed on by construction and then by assignment, over a watch of its own: it keeps its count,
// so listings taken against it stay current, and every instance but the one kept is closed.
TEST_F(DirectoryWatchesTest, AWatchMovedGoesOnAndTheOnesItLeftCloseWhatTheyHeld) {
  const std::ptrdiff_t open_before = OpenDescriptors();
  {
    pc::DirectoryWatches taken;
    ASSERT_TRUE(taken.Watch(directory_));
    std::uint64_t counted = 0;
    {
      pc::DirectoryWatches watches;
      ASSERT_TRUE(watches.Watch(directory_));
      ASSERT_TRUE(SeesANewName(watches));
      ASSERT_TRUE(SeesANewName(watches));
      counted = watches.Changes();
      pc::DirectoryWatches moved(std::move(watches));
      taken = std::move(moved);
    }
    EXPECT_NE(::fcntl(0, F_GETFD), -1) << "descriptor 0 closed by a watch moved from";
    EXPECT_EQ(taken.Changes(), counted) << "the count goes on from where it was";
    EXPECT_TRUE(SeesANewName(taken));
  }
  EXPECT_EQ(OpenDescriptors(), open_before);
}

// A process started with its standard input closed gets descriptor 0 for its first instance.
TEST_F(DirectoryWatchesTest, AnInstanceOnDescriptorZeroWatchesToo) {
  const int kept = ::dup(0);
  ::close(0);
  pc::DirectoryWatches watches;
  const bool watching = watches.Watch(directory_);
  const bool seen = SeesANewName(watches);
  watches.Clear();
  ::dup2(kept, 0);
  ::close(kept);
  EXPECT_TRUE(watching);
  EXPECT_TRUE(seen);
}

TEST_F(DirectoryWatchesTest, AWatchMovedOntoItselfGoesOn) {
  pc::DirectoryWatches watches;
  ASSERT_TRUE(watches.Watch(directory_));
  pc::DirectoryWatches& same = watches;
  watches = std::move(same);
  EXPECT_TRUE(SeesANewName(watches));
}

}  // namespace
}  // namespace pc_test
