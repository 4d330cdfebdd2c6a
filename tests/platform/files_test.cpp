/*
 * Exercises the program's input file calls against real files on the host's disk: block and exact
 * reads, error numbers, reopening, the limit on open files and the log of opens. The fixture makes
 * a temporary directory, points a headless machine's file system at it and makes that machine's
 * run current, so an InputFile in a test body needs no word of which machine it belongs to. The
 * calls answer with an error number, 0 for success, which the tests compare directly. How many
 * files stand open is asked of the machine itself.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;
using platform::InputFile;

// A fresh directory for each test's files, and a machine that opens its files from it.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    // mkdtemp writes the directory's final name over the X's, so the pattern has to be a writable
    // string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "files_test.XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
    machine_.machine().files().set_directory(directory_);
  }
  ~FilesTest() override { fs::remove_all(directory_); }

  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // test opens the file.
  void MakeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

  fs::path directory_;
  // Declared before scope_, which takes its run: the machine is built first and destroyed last.
  hosts::headless::HeadlessMachine machine_;
  platform::CurrentRunScope scope_{machine_.run()};
};

TEST_F(FilesTest, ReadsTheFileInBlocks) {
  MakeFile("blank .bmp", "abcdefg");
  InputFile file;
  ASSERT_EQ(file.Open("blank .bmp"), 0);
  std::array<char, 4> block{};
  std::size_t got = 0;
  EXPECT_EQ(file.Read(block.data(), block.size(), got), 0);
  EXPECT_EQ(std::string(block.data(), got), "abcd");
  // The end of the file cuts the next block short, which is no error.
  EXPECT_EQ(file.Read(block.data(), block.size(), got), 0);
  // Built from the count, not the block's size: of seven bytes the reads of four deliver 4, 3 and
  // then 0.
  EXPECT_EQ(std::string(block.data(), got), "efg");
  EXPECT_EQ(file.Read(block.data(), block.size(), got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file.Close(), 0);
}

TEST_F(FilesTest, ExactReadFailsWith100WhenTheFileEndsFirst) {
  MakeFile("short.bmp", "12345");
  InputFile file;
  ASSERT_EQ(file.Open("short.bmp"), 0);
  std::array<char, 3> block{};
  EXPECT_EQ(file.ReadExact(block.data(), 3), 0);
  EXPECT_EQ(std::string(block.data(), 3), "123");
  // Three of the five bytes are gone, and the two left cannot fill a block of three.
  EXPECT_EQ(file.ReadExact(block.data(), 3), platform::kDiskReadError);
  // Asking for nothing succeeds even after the failed read.
  EXPECT_EQ(file.ReadExact(block.data(), 0), 0);
}

struct OpenErrorCase {
  const char* name;
  std::uint16_t error;
};

// FilesTest is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class OpenErrorTest : public FilesTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrorTest, OpenReportsTheRuntimesErrorNumber) {
  // The file and the folder give the cases something to hit: "present.bmp/x.bmp" uses a file as a
  // directory, and "folder" names a directory as a file.
  MakeFile("present.bmp", "x");
  fs::create_directory(directory_ / "folder");
  InputFile file;
  EXPECT_EQ(file.Open(GetParam().name), GetParam().error);
  // A file that failed to open is not open.
  std::size_t got = 0;
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1, got), platform::kFileNotOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OpenErrorTest,
    ::testing::Values(OpenErrorCase{"missing.bmp", platform::kFileNotFound},
                      OpenErrorCase{"folder/missing.bmp", platform::kFileNotFound},
                      OpenErrorCase{"nowhere/present.bmp", platform::kPathNotFound},
                      OpenErrorCase{"present.bmp/x.bmp", platform::kPathNotFound},
                      OpenErrorCase{"folder", platform::kAccessDenied},
                      OpenErrorCase{"", platform::kFileNotFound}));

TEST_F(FilesTest, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  MakeFile("locked.bmp", "x");
  // Deleting a file needs rights on its directory, not on the file, so the fixture can still clean
  // up.
  fs::permissions(directory_ / "locked.bmp", fs::perms::none);
  InputFile file;
  EXPECT_EQ(file.Open("locked.bmp"), platform::kAccessDenied);
}

// As on DOS (the rules in full: file_lookup_test.cpp).
TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
  MakeFile("Warna", "x");
  InputFile file;
  EXPECT_EQ(file.Open("warna"), 0);
  // The file is still open from the call before; Open needs no Close first.
  EXPECT_EQ(file.Open("WARNA"), 0);
  EXPECT_EQ(file.Open("warna.bmp"), platform::kFileNotFound);
}

// Covers a file never opened as well as one already closed.
TEST_F(FilesTest, OperationsOnAClosedFileFailWith103) {
  MakeFile("once.bmp", "x");
  InputFile file;
  char byte = 0;
  std::size_t got = 0;
  EXPECT_EQ(file.Close(), platform::kFileNotOpen);
  ASSERT_EQ(file.Open("once.bmp"), 0);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.Close(), platform::kFileNotOpen);
  EXPECT_EQ(file.Read(&byte, 1, got), platform::kFileNotOpen);
  EXPECT_EQ(file.ReadExact(&byte, 1), platform::kFileNotOpen);
}

TEST_F(FilesTest, ReopeningStartsTheFileAgain) {
  MakeFile("again.bmp", "xy");
  InputFile file;
  char byte = 0;
  ASSERT_EQ(file.Open("again.bmp"), 0);
  ASSERT_EQ(file.ReadExact(&byte, 1), 0);
  ASSERT_EQ(file.Open("again.bmp"), 0);
  ASSERT_EQ(file.ReadExact(&byte, 1), 0);
  EXPECT_EQ(byte, 'x');
  // One, not two: the second Open gave back the first one's place among the files that may be
  // open.
  EXPECT_EQ(machine_.machine().files().OpenFiles(), 1u);
}

TEST_F(FilesTest, AFileClosesWhenItGoesAway) {
  MakeFile("scoped.bmp", "x");
  {
    InputFile file;
    ASSERT_EQ(file.Open("scoped.bmp"), 0);
    EXPECT_EQ(machine_.machine().files().OpenFiles(), 1u);
  }
  EXPECT_EQ(machine_.machine().files().OpenFiles(), 0u);
}

TEST_F(FilesTest, AtMostFifteenFilesAreOpenAtOnce) {
  MakeFile("many.bmp", "x");
  // One InputFile more than the limit, so the last has to be refused until another closes.
  std::vector<InputFile> files(pc::FileSystem::kMaxOpenFiles + 1);
  for (std::size_t i = 0; i < pc::FileSystem::kMaxOpenFiles; ++i) {
    ASSERT_EQ(files[i].Open("many.bmp"), 0);
  }
  EXPECT_EQ(files.back().Open("many.bmp"), platform::kTooManyOpenFiles);
  ASSERT_EQ(files.front().Close(), 0);
  EXPECT_EQ(files.back().Open("many.bmp"), 0);
}

TEST_F(FilesTest, EveryOpenGoesToTheDeviceLog) {
  MakeFile("1.bmp", "x");
  machine_.machine().log().Enable();
  InputFile file;
  // The error numbers are ignored here: menang.bmp does not exist, yet its open is logged like the
  // one that succeeds.
  file.Open("1.bmp");
  file.Open("menang.bmp");
  EXPECT_EQ(machine_.machine().log().Entries(),
            (std::vector<std::string>{"open 1.bmp", "open menang.bmp"}));
}

}  // namespace
