#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/headless/headless_pc.h"
#include "platform/pc/random_generator.h"

namespace {

using hosts::headless::HeadlessPc;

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
  // twice its share (a modulo-biased or stuck generator would).
  for (std::uint16_t value = 0; value < range; ++value) {
    EXPECT_GT(hits[value], 1000) << "value " << value;
    EXPECT_LT(hits[value], 3000) << "value " << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest, ::testing::Values(1, 2, 3, 5, 7, 100));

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
  HeadlessPc machine;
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
    HeadlessPc machine;
    machine.Run([&] {
      for (int i = 0; i < 20; ++i) draws.push_back(platform::Random(5));
    });
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
