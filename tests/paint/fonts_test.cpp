/*
 * Checks text rendering with the real font files: the size and baseline of a rendered mask, its
 * ink, sharp against smooth edges, UTF-8 input and the errors for missing fonts. Most tests share
 * one Fonts object, loaded once for the suite, and look at the Coverage that Render returns. The
 * tests for missing files build their own Fonts, since there the constructor has to throw.
 */
#include "tools/paint/fonts.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace paint {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the faces are not loaded again for each one;
  // TearDownTestSuite frees them.
  static void SetUpTestSuite() { fonts_ = new Fonts(PAINT_FONT_DIR); }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  static Fonts* fonts_;
};
Fonts* FontsTest::fonts_ = nullptr;

// A font directory lacking a face names the file and the Debian package that brings it.
TEST(FontFilesTest, AMissingFaceNamesItsPackage) {
  namespace fs = std::filesystem;
  const struct Case {
    const char* file;
    const char* package;
  } cases[] = {{"DejaVuSans.ttf", "fonts-dejavu-core"},
               {"DejaVuSans-BoldOblique.ttf", "fonts-dejavu-extra"},
               {"DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"}};
  for (const Case& missing : cases) {
    std::string pattern = (fs::temp_directory_path() / "fonts_test.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a modifiable string that
    // outlives the call.
    const fs::path directory = ::mkdtemp(pattern.data());
    for (const fs::directory_entry& font : fs::directory_iterator(PAINT_FONT_DIR)) {
      if (font.path().filename() != missing.file) fs::copy(font.path(), directory);
    }
    try {
      Fonts fonts(directory);
      // ADD_FAILURE records the failure without leaving the function, so the directory is still
      // removed below.
      ADD_FAILURE() << "loaded without " << missing.file;
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find((directory / missing.file).string()), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("Debian's ") + missing.package + " has it"),
                std::string::npos)
          << message;
    }
    fs::remove_all(directory);
  }
}

// Counts pixels at least half covered, 128 of 255 and up, so faint smoothed edges do not count as
// ink.
int InkedPixels(const Coverage& c) {
  return static_cast<int>(
      std::count_if(c.ink.begin(), c.ink.end(), [](std::uint8_t v) { return v >= 128; }));
}

TEST_F(FontsTest, CapitalsStandOnTheBaselineAtAboutSevenTenthsOfTheSize) {
  const Coverage h = fonts_->Render(Face::kSansBold, 20, "H");
  EXPECT_EQ(h.height, h.baseline);  // nothing below the baseline
  EXPECT_GE(h.baseline, 13);
  EXPECT_LE(h.baseline, 16);
  EXPECT_EQ(fonts_->CapHeight(Face::kSansBold, 20), h.baseline);
}

TEST_F(FontsTest, DescendersReachBelowTheBaseline) {
  const Coverage p = fonts_->Render(Face::kSans, 20, "p");
  EXPECT_GT(p.height, p.baseline);
}

TEST_F(FontsTest, LongerTextIsWiderAndHasMoreInk) {
  const Coverage one = fonts_->Render(Face::kSans, 14, "Step");
  const Coverage two = fonts_->Render(Face::kSans, 14, "Step Step");
  // More than double, because the space between the words adds width but no ink.
  EXPECT_GT(two.width, 2 * one.width);
  // Exact equality needs both words to be rasterised alike, wherever they stand in the line.
  EXPECT_EQ(InkedPixels(two), 2 * InkedPixels(one));
}

TEST_F(FontsTest, SharpTextIsAllOrNothing) {
  const Coverage sharp = fonts_->Render(Face::kSans, 14, "Solve", false);
  // Must come first: all_of is true for an empty mask, which would let the next check pass with
  // nothing drawn.
  ASSERT_GT(InkedPixels(sharp), 0);
  EXPECT_TRUE(std::all_of(sharp.ink.begin(), sharp.ink.end(),
                          [](std::uint8_t v) { return v == 0 || v == 255; }));
  const Coverage smooth = fonts_->Render(Face::kSans, 14, "Solve", true);
  EXPECT_TRUE(std::any_of(smooth.ink.begin(), smooth.ink.end(),
                          [](std::uint8_t v) { return v > 0 && v < 255; }));
}

TEST_F(FontsTest, ReadsUtf8) {
  // The ellipsis is one glyph of three low dots: three runs of inked columns, nothing tall.
  const Coverage ellipsis = fonts_->Render(Face::kSans, 14, "\u2026");
  EXPECT_LE(ellipsis.height, 4);
  int runs = 0;
  bool in_run = false;
  for (int x = 0; x < ellipsis.width; ++x) {
    bool inked = false;
    for (int y = 0; y < ellipsis.height; ++y) inked = inked || ellipsis.At(x, y) >= 128;
    // A run starts at an inked column that follows a blank one. Columns inked, inked, blank, inked
    // make two runs.
    runs += inked && !in_run ? 1 : 0;
    in_run = inked;
  }
  EXPECT_EQ(runs, 3);
  EXPECT_GT(InkedPixels(fonts_->Render(Face::kSans, 14, "\u00A9")), 0);
}

TEST_F(FontsTest, BlanksOnlyGiveAnEmptyMask) {
  const Coverage blank = fonts_->Render(Face::kSans, 14, "   ");
  EXPECT_EQ(blank.width, 0);
  EXPECT_TRUE(blank.ink.empty());
}

TEST(Fonts, MissingFontDirectoryIsReported) {
  EXPECT_THROW(Fonts("/nonexistent/fonts"), std::runtime_error);
}

}  // namespace
}  // namespace paint
