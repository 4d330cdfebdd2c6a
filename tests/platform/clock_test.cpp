/*
 * Checks that the time the program reads follows the emulated machine's clock. Each test sets a
 * time of day on the host and reads it from a program started by Run, whose lambda copies the
 * result out for checking once Run has returned. Waiting through Delay must advance that same
 * time, across midnight too.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_machine.h"

namespace {

using hosts::headless::HeadlessMachine;

struct TimeOfDay {
  std::uint16_t hour, minute, second, hundredths;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

TimeOfDay ReadClock() {
  TimeOfDay time{};
  platform::GetTime(time.hour, time.minute, time.second, time.hundredths);
  return time;
}

void PrintTo(const TimeOfDay& t, std::ostream* out) {
  *out << t.hour << ':' << t.minute << ':' << t.second << '.' << t.hundredths;
}

struct ClockCase {
  std::uint32_t milliseconds;
  TimeOfDay expected;
};

class GetTimeTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(GetTimeTest, SplitsTheTimeOfDay) {
  HeadlessMachine machine;
  machine.host().set_time_of_day(GetParam().milliseconds);
  TimeOfDay time{};
  machine.Run([&] { time = ReadClock(); });
  EXPECT_EQ(time, GetParam().expected);
}

// Fractions of a hundredth are dropped: 13:45:07 plus 129 ms reads as 12 hundredths, and the last
// millisecond of the day as 99.
INSTANTIATE_TEST_SUITE_P(Times, GetTimeTest,
                         ::testing::Values(ClockCase{0, {0, 0, 0, 0}},
                                           ClockCase{((13 * 60 + 45) * 60 + 7) * 1000 + 129,
                                                     {13, 45, 7, 12}},
                                           ClockCase{24 * 3600 * 1000 - 1, {23, 59, 59, 99}}));

TEST(DelayTest, DelayMovesTheClockByItsLength) {
  HeadlessMachine machine;
  machine.host().set_time_of_day(((23 * 60 + 59) * 60 + 59) * 1000);
  TimeOfDay before{}, after{};
  machine.Run([&] {
    before = ReadClock();
    platform::Delay(1500);  // past midnight
    after = ReadClock();
  });
  EXPECT_EQ(before, (TimeOfDay{23, 59, 59, 0}));
  EXPECT_EQ(after, (TimeOfDay{0, 0, 0, 50}));
  // set_time_of_day leaves this counter alone; it holds just the 1500 ms waited.
  EXPECT_EQ(machine.host().now_ms(), 1500u);
}

}  // namespace
