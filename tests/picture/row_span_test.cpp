// The rows the window draws again when two changes come before it is drawn: both changes' rows
// and those between, and nothing more, whichever comes first and whether either is empty.
#include <gtest/gtest.h>

#include <ostream>

#include "hosts/picture/row_span.h"

namespace {

using hosts::picture::RowSpan;

struct CoveringCase {
  RowSpan one;
  RowSpan other;
  RowSpan covering;
};

void PrintTo(const CoveringCase& c, std::ostream* out) {
  *out << "[" << c.one.first << ", " << c.one.end << ") and [" << c.other.first << ", "
       << c.other.end << ")";
}

class RowSpanCoveringTest : public ::testing::TestWithParam<CoveringCase> {};

TEST_P(RowSpanCoveringTest, CoversBothAndWhatLiesBetween) {
  const CoveringCase& c = GetParam();
  EXPECT_EQ(c.one.Covering(c.other), c.covering);
  EXPECT_EQ(c.other.Covering(c.one), c.covering);
}

const CoveringCase kCoveringCases[] = {
    // Apart, overlapping, one inside the other, touching, the same.
    {{10, 20}, {100, 130}, {10, 130}},
    {{10, 50}, {40, 60}, {10, 60}},
    {{0, 480}, {200, 201}, {0, 480}},
    {{5, 6}, {6, 7}, {5, 7}},
    {{30, 40}, {30, 40}, {30, 40}},
    // An empty span adds no rows, wherever it sits: a pointer that moved off nothing, a
    // readout that found no change.
    {{0, 0}, {100, 130}, {100, 130}},
    {{300, 300}, {100, 130}, {100, 130}},
    {{479, 479}, {0, 1}, {0, 1}},
    {{50, 20}, {100, 130}, {100, 130}},
    // A span of one row is not empty.
    {{200, 201}, {0, 0}, {200, 201}},
};

INSTANTIATE_TEST_SUITE_P(Spans, RowSpanCoveringTest, ::testing::ValuesIn(kCoveringCases));

TEST(RowSpanTest, TwoEmptySpansCoverNothing) {
  EXPECT_TRUE(RowSpan{}.Covering(RowSpan{}).empty());
  EXPECT_TRUE((RowSpan{40, 40}).Covering(RowSpan{90, 60}).empty());
}

}  // namespace
