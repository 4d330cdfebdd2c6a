/*
 * Checks NextTarget against a table: from a point and a direction it gives the centre of the
 * target to go to, or nothing if no target lies that way. The start may be a target's centre or a
 * point outside them all, and each case runs as a test of its own over the same five rectangles.
 */
#include "hosts/keyboard_mouse/target_navigation.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>

namespace {

using hosts::keyboard_mouse::Direction;
using hosts::keyboard_mouse::NextTarget;
using hosts::keyboard_mouse::ScreenPoint;
using hosts::keyboard_mouse::TargetRect;

// A row of three squares sharing their edges, a wide one above the middle of them, and a small
// one far off to the right and a little lower.
constexpr std::array<TargetRect, 5> kTargets{{
    {0, 100, 50, 150},
    {50, 100, 100, 150},
    {100, 100, 150, 150},
    {20, 0, 130, 40},
    {400, 130, 410, 140},
}};

// The points in `to` are centres: {20, 0, 130, 40} is reached at (75, 20). An empty `to` means
// there is nowhere to go.
struct NavigationCase {
  const char* what;
  ScreenPoint from;
  Direction direction;
  std::optional<ScreenPoint> to;
};

// GoogleTest finds this by argument type and prints the case's description instead of its raw
// bytes.
void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.what; }

class NavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTest, GoesToTheNearestTargetThatWay) {
  const NavigationCase& c = GetParam();
  EXPECT_EQ(NextTarget(kTargets, c.from, c.direction), c.to) << c.what;
}

// Distance to the side weighs more than distance along the arrow: left from (200, 60) picks (75,
// 20), 40 off the line, over (125, 125), which is closer in a straight line but 65 off. The small
// target's centre is 10 lower than the row's, yet 280 to the side, so down from (125, 125) finds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationTest,
    ::testing::Values(
        NavigationCase{
            "to the neighbour sharing an edge", {25, 125}, Direction::kRight, ScreenPoint{75, 125}},
        NavigationCase{"back", {75, 125}, Direction::kLeft, ScreenPoint{25, 125}},
        NavigationCase{"nothing beyond the first", {25, 125}, Direction::kLeft, std::nullopt},
        NavigationCase{"up to a target above, off to the side",
                       {25, 125},
                       Direction::kUp,
                       ScreenPoint{75, 20}},
        NavigationCase{
            "down from it to the one in line", {75, 20}, Direction::kDown, ScreenPoint{75, 125}},
        NavigationCase{
            "a far target in the row", {125, 125}, Direction::kRight, ScreenPoint{405, 135}},
        NavigationCase{"nothing below the row", {125, 125}, Direction::kDown, std::nullopt},
        NavigationCase{
            "from a pointer on no target", {200, 60}, Direction::kLeft, ScreenPoint{75, 20}},
        NavigationCase{"a pointer on no target, below everything",
                       {200, 300},
                       Direction::kUp,
                       ScreenPoint{125, 125}}));

}  // namespace
