// Files served from memory, and the faults the file system can be made to have, seen through
// the program's own file service.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "hosts/headless/memory_files.h"
#include "pc/machine.h"
#include "platform/files.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;
using platform::InputFile;
using Fault = pc::FileSystem::Fault;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// One file, "tile.bmp" holding "abcdefgh", on the disk or served from memory.
class FaultsTest : public ::testing::TestWithParam<bool> {
 protected:
  FaultsTest() {
    std::string pattern = (fs::temp_directory_path() / "file_faults_test.XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
    files().set_directory(directory_);
    if (GetParam()) {
      files().ServeFromMemory("tile.bmp", Bytes("abcdefgh"));
    } else {
      std::ofstream(directory_ / "tile.bmp", std::ios::binary) << "abcdefgh";
    }
  }
  ~FaultsTest() override { fs::remove_all(directory_); }

  pc::FileSystem& files() { return pc_.machine().files(); }

  // Opens the file, reads two blocks of four and closes it: operations 1 to 4. Each result is
  // the error number, and for reads what arrived after a colon.
  std::vector<std::string> ReadTwoBlocks() {
    std::vector<std::string> results;
    InputFile file;
    results.push_back(std::to_string(file.Open("tile.bmp")));
    for (int block = 0; block < 2; ++block) {
      std::array<char, 4> bytes{};
      std::size_t got = 0;
      const std::uint16_t error = file.Read(bytes.data(), bytes.size(), got);
      results.push_back(std::to_string(error) + ":" + std::string(bytes.data(), got));
    }
    results.push_back(std::to_string(file.Close()));
    return results;
  }

  fs::path directory_;
  hosts::headless::HeadlessMachine pc_;
  platform::CurrentRunScope scope_{pc_.run()};
};

TEST_P(FaultsTest, WithoutFaultsTheFileReadsWhole) {
  EXPECT_EQ(ReadTwoBlocks(), (std::vector<std::string>{"0", "0:abcd", "0:efgh", "0"}));
  EXPECT_EQ(files().operations(), 4u);
}

struct FaultCase {
  const char* what;
  std::size_t operation;
  Fault fault;
  std::vector<std::string> results;
};

class FaultCaseTest : public FaultsTest {
 protected:
  static const std::vector<FaultCase>& Cases() {
    static const std::vector<FaultCase> cases = {
        // A failed open opens nothing: the reads and the close find no open file.
        {"open fails", 1, {5, false}, {"5", "103:", "103:", "103"}},
        {"open fault without error", 1, {0, false}, {"0", "0:abcd", "0:efgh", "0"}},
        // A failed read delivers nothing and moves nothing: the next read goes on from there.
        {"read fails", 2, {100, false}, {"0", "100:", "0:abcd", "0"}},
        {"read comes up short", 2, {0, true}, {"0", "0:ab", "0:cdef", "0"}},
        {"read comes up short and fails", 3, {5, true}, {"0", "0:abcd", "5:ef", "0"}},
        // A failed close still closes.
        {"close fails", 4, {6, false}, {"0", "0:abcd", "0:efgh", "6"}},
        {"a fault past the last operation", 5, {5, false}, {"0", "0:abcd", "0:efgh", "0"}},
    };
    return cases;
  }
};

TEST_P(FaultCaseTest, TheFaultedOperationAloneFails) {
  for (const FaultCase& fault_case : Cases()) {
    SCOPED_TRACE(fault_case.what);
    pc_.machine().PowerOn();
    files().PlanFault(fault_case.operation, fault_case.fault);
    EXPECT_EQ(ReadTwoBlocks(), fault_case.results);
    EXPECT_EQ(files().OpenFiles(), 0u);
  }
}

TEST_P(FaultsTest, ExactReadCutShortIsError100) {
  files().PlanFault(2, {0, true});
  InputFile file;
  ASSERT_EQ(file.Open("tile.bmp"), 0);
  std::array<char, 4> bytes{};
  EXPECT_EQ(file.ReadExact(bytes.data(), bytes.size()), platform::kDiskReadError);
}

TEST_P(FaultsTest, PowerOnClosesEverythingAndCountsAfresh) {
  files().PlanFault(7, {5, false});
  InputFile file;
  ASSERT_EQ(file.Open("tile.bmp"), 0);
  pc_.machine().PowerOn();
  EXPECT_EQ(files().OpenFiles(), 0u);
  EXPECT_EQ(files().operations(), 0u);
  // The planned fault went with power-off, and the file is still there.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(ReadTwoBlocks(), (std::vector<std::string>{"0", "0:abcd", "0:efgh", "0"}));
  }
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FaultsTest, ::testing::Bool());
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FaultCaseTest, ::testing::Bool());

TEST(MemoryFilesTest, AServedFileIsFoundBeforeTheDisksAndByItsExactName) {
  hosts::headless::HeadlessMachine pc;
  platform::CurrentRunScope scope(pc.run());
  pc.machine().files().set_directory("/nonexistent");
  pc.machine().files().ServeFromMemory("1.bmp", Bytes("one"));
  InputFile file;
  EXPECT_NE(file.Open("1.BMP"), 0);
  ASSERT_EQ(file.Open("1.bmp"), 0);
  std::array<char, 3> bytes{};
  EXPECT_EQ(file.ReadExact(bytes.data(), 3), 0);
  EXPECT_EQ(std::string(bytes.data(), 3), "one");
  // Served anew with fewer bytes while open: the reading goes on at the end, without overrun.
  pc.machine().files().ServeFromMemory("1.bmp", Bytes("1"));
  std::size_t got = 9;
  EXPECT_EQ(file.Read(bytes.data(), 3, got), 0);
  EXPECT_EQ(got, 0u);
  ASSERT_EQ(file.Open("1.bmp"), 0);
  EXPECT_EQ(file.Read(bytes.data(), 3, got), 0);
  EXPECT_EQ(std::string(bytes.data(), got), "1");
  // Served anew empty: nothing to read, and no copy from bytes that are not there.
  pc.machine().files().ServeFromMemory("1.bmp", Bytes(""));
  ASSERT_EQ(file.Open("1.bmp"), 0);
  got = 9;
  EXPECT_EQ(file.Read(bytes.data(), 3, got), 0);
  EXPECT_EQ(got, 0u);
}

TEST(MemoryFilesTest, ServedFilesCountTowardsTheFifteenOpen) {
  hosts::headless::HeadlessMachine pc;
  platform::CurrentRunScope scope(pc.run());
  pc.machine().files().ServeFromMemory("many.bmp", Bytes("x"));
  std::vector<InputFile> files(pc::FileSystem::kMaxOpenFiles + 1);
  for (std::size_t i = 0; i < pc::FileSystem::kMaxOpenFiles; ++i) {
    ASSERT_EQ(files[i].Open("many.bmp"), 0);
  }
  EXPECT_EQ(files.back().Open("many.bmp"), platform::kTooManyOpenFiles);
  EXPECT_EQ(pc.machine().files().OpenFiles(), pc::FileSystem::kMaxOpenFiles);
}

// The pictures of a directory read once and served to two machines: each reads them whole by
// their names after the directory is gone; a file that is no BMP picture, an empty one and one
// in a subdirectory stay on the disk.
TEST(MemoryFilesTest, ADirectorysPicturesAreReadOnceForAnyNumberOfMachines) {
  std::string pattern = (fs::temp_directory_path() / "file_faults_test.XXXXXX").string();
  const fs::path directory = ::mkdtemp(pattern.data());
  const std::vector<std::pair<std::string, std::string>> pictures = {
      {"blank .bmp", "BM blank"}, {"warna", "BM" + std::string(70000, 'w')}, {"B.BMP", "BM"}};
  for (const auto& [name, bytes] : pictures) std::ofstream(directory / name) << bytes;
  std::ofstream(directory / "eightpuzzle") << "\x7f"
                                              "ELF";
  const std::ofstream empty_file(directory / "empty.bmp");
  fs::create_directory(directory / "sub");
  std::ofstream(directory / "sub" / "1.bmp") << "BM1";
  const std::optional<hosts::headless::PicturesInMemory> read =
      hosts::headless::PicturesInMemory::Read(directory);
  fs::remove_all(directory);
  ASSERT_TRUE(read.has_value());

  for (int machine = 0; machine < 2; ++machine) {
    SCOPED_TRACE("machine " + std::to_string(machine));
    hosts::headless::HeadlessMachine pc;
    platform::CurrentRunScope scope(pc.run());
    pc.machine().files().set_directory(directory);
    read->ServeTo(pc.machine().files());
    for (const auto& [name, bytes] : pictures) {
      InputFile file;
      ASSERT_EQ(file.Open(name), 0) << name;
      std::vector<char> got(bytes.size() + 1);
      std::size_t count = 0;
      EXPECT_EQ(file.Read(got.data(), got.size(), count), 0);
      EXPECT_EQ(std::string(got.data(), count), bytes) << name;
    }
    for (const char* left_on_disk : {"eightpuzzle", "empty.bmp", "sub/1.bmp"}) {
      EXPECT_EQ(InputFile().Open(left_on_disk), platform::kPathNotFound) << left_on_disk;
    }
  }
}

// Whether a process without root's rights (which permissions do not stop) reads the pictures of
// `directory`: the reading is done in a child process that gives those rights up first.
bool ReadAsAPlainUser(const fs::path& directory) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(hosts::headless::PicturesInMemory::Read(directory).has_value() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

TEST(MemoryFilesTest, ADirectoryOrAPictureThatCannotBeReadGivesNoPictures) {
  EXPECT_FALSE(hosts::headless::PicturesInMemory::Read("/nonexistent/pictures").has_value());

  std::string pattern = (fs::temp_directory_path() / "file_faults_test.XXXXXX").string();
  const fs::path directory = ::mkdtemp(pattern.data());
  fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(directory / "judul.bmp") << "BM judul";
  fs::permissions(directory / "judul.bmp",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(ReadAsAPlainUser(directory)) << "a readable picture";
  fs::permissions(directory / "judul.bmp", fs::perms::none);
  EXPECT_FALSE(ReadAsAPlainUser(directory)) << "an unreadable picture";
  fs::remove_all(directory);
}

// The host's own file errors while the file is in use.
TEST(HostFileErrorsTest, AFileThatVanishesIsNotFoundAtItsNextOpen) {
  std::string pattern = (fs::temp_directory_path() / "file_faults_test.XXXXXX").string();
  const fs::path directory = ::mkdtemp(pattern.data());
  std::ofstream(directory / "menang.bmp", std::ios::binary) << "abcd";
  hosts::headless::HeadlessMachine pc;
  platform::CurrentRunScope scope(pc.run());
  pc.machine().files().set_directory(directory);
  InputFile file;
  ASSERT_EQ(file.Open("menang.bmp"), 0);
  fs::remove(directory / "menang.bmp");
  // An open file stays readable, as on DOS once opened.
  std::array<char, 4> bytes{};
  EXPECT_EQ(file.ReadExact(bytes.data(), 4), 0);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Open("menang.bmp"), platform::kFileNotFound);
  // The whole directory gone: the path is not found.
  fs::remove_all(directory);
  EXPECT_EQ(file.Open("menang.bmp"), platform::kPathNotFound);
}

}  // namespace
