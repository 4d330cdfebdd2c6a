// Which host file the emulated PC opens for a name: DOS's matching of names within a directory,
// and the order of the directories it looks through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/files.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory of host files, each holding its own path below the directory, so a read
// tells which one was opened; a name ending in '/' is a directory.
class HostFiles {
 public:
  explicit HostFiles(const std::vector<std::string>& names) {
    std::string pattern = (fs::temp_directory_path() / "file_lookup_test.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    for (const std::string& name : names) {
      fs::create_directories((root_ / name).parent_path());
      if (!name.ends_with('/')) std::ofstream(root_ / name, std::ios::binary) << name;
    }
  }
  HostFiles(const HostFiles&) = delete;
  HostFiles& operator=(const HostFiles&) = delete;
  ~HostFiles() { fs::remove_all(root_); }

  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// What the program gets for `name`: the contents of the file opened, or the error number.
struct Outcome {
  std::uint16_t error = 0;
  std::string contents;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "error " << outcome.error << " contents \"" << outcome.contents << "\"";
  }
};

Outcome Failed(std::uint16_t error) { return {.error = error, .contents = ""}; }

Outcome OpenThrough(const std::vector<fs::path>& directories, const std::string& name) {
  hosts::headless::HeadlessMachine pc;
  pc.machine().files().set_directories(directories);
  platform::CurrentRunScope scope(pc.run());
  platform::InputFile file;
  Outcome outcome = Failed(file.Open(name));
  if (outcome.error != 0) return outcome;
  char block[64];
  std::size_t got = 0;
  outcome.error = file.Read(block, sizeof block, got);
  outcome.contents.assign(block, got);
  return outcome;
}

Outcome Opened(const std::string& host_name) { return {.error = 0, .contents = host_name}; }
const Outcome kNotFound = Failed(platform::kFileNotFound);

struct NameCase {
  std::vector<std::string> host_files;
  std::string name;
  Outcome expected;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << "name \"" << c.name << "\""; }

class DosNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DosNameTest, OpensTheFileDosWouldOpen) {
  const NameCase& c = GetParam();
  const HostFiles files(c.host_files);
  EXPECT_EQ(OpenThrough({files.root()}, c.name), c.expected);
}

// The picture set of a DOS disk, then the rules one at a time.
const NameCase kDosNameCases[] = {
    {{"BLANK.BMP"}, "blank .bmp", Opened("BLANK.BMP")},
    {{"FINAL.BMP"}, "final .bmp", Opened("FINAL.BMP")},
    {{"WARNA"}, "warna", Opened("WARNA")},
    {{"MENANG.BMP"}, "menang.bmp", Opened("MENANG.BMP")},
    {{"0.BMP", "N1.BMP"}, "n1.bmp", Opened("N1.BMP")},
    // Any mix of cases, on either side.
    {{"Judul.Bmp"}, "JUDUL.bmp", Opened("Judul.Bmp")},
    {{"blank .bmp"}, "BLANK.BMP", Opened("blank .bmp")},
    // Blanks padding the extension, and a dot with nothing after it.
    {{"NEXT.BMP"}, "next.bmp  ", Opened("NEXT.BMP")},
    {{"WARNA"}, "warna.", Opened("WARNA")},
    // The exact name first, even where another file matches too.
    {{"BLANK.BMP", "blank .bmp"}, "blank .bmp", Opened("blank .bmp")},
    {{"BLANK.BMP", "blank .bmp"}, "BLANK.BMP", Opened("BLANK.BMP")},
    // Several matches and none exact: the first in byte order, upper case before lower.
    {{"blank.bmp", "Blank.bmp", "BLANK.BMP"}, "blank .bmp", Opened("BLANK.BMP")},
    {{"blank.bmp", "Blank.bmp"}, "BLANK .BMP", Opened("Blank.bmp")},
    // The whole alphabet folds, to its last letter, and nothing just beyond either end of it.
    {{"ZYXWVUTS.BMP"}, "zyxwvuts.bmp", Opened("ZYXWVUTS.BMP")},
    {{"abcdefgh.bmp"}, "ABCDEFGH.BMP", Opened("abcdefgh.bmp")},
    {{"zz"}, "ZZ", Opened("zz")},
    {{"[X.BMP"}, "{x.bmp", kNotFound},
    {{"@X.BMP"}, "`x.bmp", kNotFound},
    // With more than one dot the first part ends at the first: only its blanks and those
    // ending the name are padding.
    {{"PIC.V1.BMP"}, "pic .v1.bmp", Opened("PIC.V1.BMP")},
    {{"PIC.V1.BMP"}, "pic.v1.bmp  ", Opened("PIC.V1.BMP")},
    {{"PIC.V1.BMP"}, "pic.v1 .bmp", kNotFound},
    // Directories match as files do.
    {{"PICS/COPY.BMP"}, "pics/copy.bmp", Opened("PICS/COPY.BMP")},
    // What differs for DOS too: the extension, blanks inside or before the name, other
    // letters; and letters beyond ASCII, which DOS's upper case depends on a code page for.
    {{"WARNA.BMP"}, "warna", kNotFound},
    {{"WARNA"}, "warna.bmp", kNotFound},
    {{" BLANK.BMP"}, "blank.bmp", kNotFound},
    {{"BLANK.BMP"}, "bl ank.bmp", kNotFound},
    {{"BLANK.BMP"}, "blank.bm", kNotFound},
    {{"\xC3\xA9T\xC3\x89.BMP"}, "\xC3\x89T\xC3\xA9.bmp", kNotFound},
    {{"PICS/COPY.BMP"}, "other/copy.bmp", Failed(platform::kPathNotFound)},
    // A leading '/' still names a file of the directory; '\' is no separator but part of a
    // name; ".." climbs back within the directory, and no further.
    {{"BLANK.BMP"}, "/blank .bmp", Opened("BLANK.BMP")},
    {{"PICS/COPY.BMP"}, "pics\\copy.bmp", kNotFound},
    {{"PICS\\COPY.BMP"}, "pics\\copy.bmp", Opened("PICS\\COPY.BMP")},
    {{"BLANK.BMP", "PICS/"}, "pics/../blank .bmp", Opened("BLANK.BMP")},
    {{"BLANK.BMP"}, "../blank .bmp", Opened("BLANK.BMP")},
};

INSTANTIATE_TEST_SUITE_P(Names, DosNameTest, ::testing::ValuesIn(kDosNameCases));

// A player's picture in the first directory, the installed set in the second.
class DirectoryOrderTest : public ::testing::Test {
 protected:
  HostFiles player_{{"BLANK.BMP", "judul.bmp/", "pics/"}};
  HostFiles installed_{{"blank .bmp", "cari.bmp", "judul.bmp", "pics/n1.bmp", "extra/n2.bmp"}};
  std::vector<fs::path> directories_{player_.root(), installed_.root()};
};

TEST_F(DirectoryOrderTest, TheFirstDirectoryHoldingTheNameWins) {
  EXPECT_EQ(OpenThrough(directories_, "blank .bmp"), Opened("BLANK.BMP"));
}

TEST_F(DirectoryOrderTest, ANameMissingFromTheFirstComesFromTheSecond) {
  EXPECT_EQ(OpenThrough(directories_, "cari.bmp"), Opened("cari.bmp"));
  EXPECT_EQ(OpenThrough(directories_, "pics/n1.bmp"), Opened("pics/n1.bmp"));
  // The first has no such directory at all ("path not found" there): still the second's.
  EXPECT_EQ(OpenThrough(directories_, "extra/n2.bmp"), Opened("extra/n2.bmp"));
}

TEST_F(DirectoryOrderTest, ANameInNoDirectoryIsNotFound) {
  EXPECT_EQ(OpenThrough(directories_, "final .bmp"), kNotFound);
  EXPECT_EQ(OpenThrough(directories_, "none/final .bmp"), Failed(platform::kPathNotFound));
}

TEST_F(DirectoryOrderTest, WhatTheFirstHoldsButCannotReadIsNotLookedForFurther) {
  // A directory where the player's picture should be: DOS refuses it, and the installed
  // picture of that name is not taken instead.
  EXPECT_EQ(OpenThrough(directories_, "judul.bmp"), Failed(platform::kAccessDenied));
}

// A picture beside the directory the program looks in, out of its reach however it is named.
TEST(DirectoryReachTest, NoNameOpensAFileOutsideTheDirectories) {
  const HostFiles files({"pictures/", "SECRET.BMP"});
  const std::vector<fs::path> directories{files.root() / "pictures"};
  const std::string absolute = (files.root() / "SECRET.BMP").string();
  for (const std::string& name : {std::string("../secret.bmp"), std::string("..\\secret.bmp"),
                                  std::string("../../") + absolute, absolute}) {
    SCOPED_TRACE(name);
    const Outcome outcome = OpenThrough(directories, name);
    EXPECT_NE(outcome.error, 0);
    EXPECT_EQ(outcome.contents, "");
  }
}

TEST(DirectoryListTest, NoDirectoryHoldsNothing) {
  const HostFiles files({"cari.bmp"});
  EXPECT_EQ(OpenThrough({}, "cari.bmp"), kNotFound);
}

}  // namespace
