#include "platform/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/random_generator.h"

namespace {

using hosts::headless::HeadlessMachine;

std::vector<std::uint16_t> Draws(pc::RandomGenerator& generator, std::uint16_t range, int count) {
  std::vector<std::uint16_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(generator.Below(range));
  return draws;
}

class RandomRangeTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(RandomRangeTest, DrawsStayInRangeAndReachEveryValue) {
  const std::uint16_t range = GetParam();
  pc::RandomGenerator generator;
  generator.Seed(12345);
  std::vector<int> hits(range, 0);
  const int draws = 2000 * range;
  for (int i = 0; i < draws; ++i) {
    const std::uint16_t value = generator.Below(range);
    ASSERT_LT(value, range);
    ++hits[value];
  }
  // A fixed seed makes this one known sequence: every value must turn up, and none may take
  // twice its share, as a stuck generator or one that drops values would. A bias as small as
  // modulo bias is out of reach of counts like these: the rejection tests below show its absence.
  for (std::uint16_t value = 0; value < range; ++value) {
    EXPECT_GT(hits[value], 1000) << "value " << value;
    EXPECT_LT(hits[value], 3000) << "value " << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest, ::testing::Values(1, 2, 3, 5, 7, 100));

// Raw 32-bit draws fed to UniformBelow one by one, and what it made of them.
struct RejectionCase {
  const char* name;
  std::uint16_t range;
  std::vector<std::uint32_t> draws;
  std::uint16_t result;
  std::size_t draws_used;
};

void PrintTo(const RejectionCase& c, std::ostream* out) { *out << c.name; }

class RejectionTest : public ::testing::TestWithParam<RejectionCase> {};

// The result is the high half of draw * range; a draw is thrown away when the low half is below
// 2^32 mod range (1 for ranges 3 and 65535, 4 for range 6, 0 for range 1).
TEST_P(RejectionTest, DrawsThatWouldFavourAResultAreThrownAway) {
  const RejectionCase& c = GetParam();
  std::size_t used = 0;
  const std::uint16_t result = pc::UniformBelow(c.range, [&] {
    // Past the known draws comes one no range throws away, so a wrong count shows and ends.
    const std::uint32_t draw = used < c.draws.size() ? c.draws[used] : 0xFFFF'FFFFu;
    ++used;
    return draw;
  });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(used, c.draws_used);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RejectionTest,
    ::testing::Values(
        // 2^32 = 3 * 1431655765 + 1: result 0 has one draw too many, draw 0, thrown away.
        RejectionCase{"ThreeThrowsAwayDrawZero", 3, {0, 0xFFFF'FFFF}, 2, 2},
        RejectionCase{"ThreeKeepsTheFirstDrawOfResultOne", 3, {1431655766}, 1, 1},
        RejectionCase{"ThreeKeepsTheLastDrawOfResultZero", 3, {1431655765}, 0, 1},
        // 3 * AAAAAAABh = 2_00000001h: a low half of exactly 1 is kept.
        RejectionCase{"ThreeKeepsALowHalfEqualToTheThreshold", 3, {0xAAAA'AAAB}, 2, 1},
        // Range 6 throws away exactly four draws, the extra ones of results 0, 1, 3 and 4.
        RejectionCase{"SixThrowsAwayItsFourExtraDraws",
                      6,
                      {0x2AAA'AAAB, 0x8000'0000, 0xAAAA'AAAB, 0, 0x2AAA'AAAC},
                      1,
                      5},
        RejectionCase{"SixKeepsALowHalfOfFour", 6, {0x5555'5556}, 2, 1},
        RejectionCase{"OneNeverThrowsAway", 1, {0}, 0, 1},
        RejectionCase{"WidestRangeThrowsAwayDrawZero", 65535, {0, 0x8000'0000}, 32767, 2},
        RejectionCase{"EmptyRangeDrawsNothing", 0, {5}, 0, 0}),
    [](const ::testing::TestParamInfo<RejectionCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(RandomTest, EmptyRangeGivesZero) {
  pc::RandomGenerator generator;
  EXPECT_EQ(Draws(generator, 0, 10), std::vector<std::uint16_t>(10, 0));
}

TEST(RandomTest, WidestRangeReachesBothEnds) {
  pc::RandomGenerator generator;
  generator.Seed(7);
  bool low_half = false, high_half = false;
  for (int i = 0; i < 1000; ++i) {
    const std::uint16_t value = generator.Below(65535);
    ASSERT_LT(value, 65535);
    (value < 32768 ? low_half : high_half) = true;
  }
  EXPECT_TRUE(low_half);
  EXPECT_TRUE(high_half);
}

TEST(RandomTest, SameSeedSameSequence) {
  pc::RandomGenerator first, second;
  first.Seed(99);
  second.Seed(99);
  EXPECT_EQ(Draws(first, 1000, 50), Draws(second, 1000, 50));
}

// What the program draws after seeding at the given time of day.
std::vector<std::uint16_t> DrawsAfterRandomize(std::uint32_t time_of_day) {
  HeadlessMachine machine;
  machine.host().set_time_of_day(time_of_day);
  std::vector<std::uint16_t> draws;
  machine.Run([&] {
    platform::Randomize();
    for (int i = 0; i < 20; ++i) draws.push_back(platform::Random(5));
  });
  return draws;
}

TEST(RandomTest, RandomizeSeedsFromTheTimeOfDay) {
  EXPECT_EQ(DrawsAfterRandomize(36'000'000), DrawsAfterRandomize(36'000'000));
  EXPECT_NE(DrawsAfterRandomize(36'000'000), DrawsAfterRandomize(36'000'010));
}

TEST(RandomTest, UnseededProgramDrawsTheSameEveryRun) {
  std::vector<std::uint16_t> runs[2];
  for (auto& draws : runs) {
    HeadlessMachine machine;
    machine.Run([&] {
      for (int i = 0; i < 20; ++i) draws.push_back(platform::Random(5));
    });
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
