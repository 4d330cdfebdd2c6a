// The runtime services the solver stands on: the record heap, console output, and ending the
// program with an exit code or a runtime error report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "pc/machine.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/heap.h"
#include "platform/run.h"

namespace platform {
namespace {

using hosts::headless::HeadlessMachine;
using hosts::headless::RunResult;
using testing::MatchesRegex;

// At 24 bytes this is the small record of these tests, the kind whose freed storage is kept and
// handed out again in a known order.
struct Record {
  std::uint64_t words[3];
};

// Far bigger than Record, so the tests can check that counts and limits go by records and not by
// bytes, and that a cache does not hold on to records of this size.
struct LargeRecord {
  std::uint8_t bytes[4096];
};

// New and Dispose are not told which heap to use, so the fixture makes one machine's run the
// current one; heap() reaches that same run's heap to read its counts or set its limit.
class HeapTest : public testing::Test {
 protected:
  pc::RecordHeap& heap() { return pc_.run().heap(); }

  HeadlessMachine pc_;
  // Must stay below pc_: members are built in order of declaration, and this one needs pc_.run().
  // It is also destroyed first, while the run still exists.
  platform::CurrentRunScope current_{pc_.run()};
};

TEST_F(HeapTest, CountsLiveRecordsOfEverySize) {
  EXPECT_EQ(heap().LiveRecords(), 0u);
  Record* a = New<Record>();
  Record* b = New<Record>(Record{{1, 2, 3}});
  LargeRecord* large = New<LargeRecord>();
  EXPECT_EQ(heap().LiveRecords(), 3u);
  EXPECT_EQ(b->words[2], 3u);
  EXPECT_EQ(a->words[0], 0u) << "a record without fields given starts zeroed";
  Dispose(b);
  EXPECT_EQ(heap().LiveRecords(), 2u);
  Dispose(large);
  Dispose(a);
  EXPECT_EQ(heap().LiveRecords(), 0u);
}

// Freed records come back last in, first out: a then c are freed, so c then a are served. The
// third New finds neither left and must give a new record, making four live with b.
TEST_F(HeapTest, ServesTheRecordFreedLastFirst) {
  Record* a = New<Record>();
  Record* b = New<Record>();
  Record* c = New<Record>();
  Dispose(a);
  Dispose(c);
  EXPECT_EQ(New<Record>(), c);
  EXPECT_EQ(New<Record>(), a);
  EXPECT_NE(New<Record>(), b) << "a live record is never handed out twice";
  EXPECT_EQ(heap().LiveRecords(), 4u);
}

// Every record gets its index before any is checked, so two that overlapped would show up as a
// wrong index. Where max_align_t asks for 16 bytes, records of 24 cannot simply be packed end to
// end.
TEST_F(HeapTest, RecordsAreDistinctAndAligned) {
  std::vector<Record*> records;
  for (int i = 0; i < 5000; ++i) {  // more than one chunk's worth
    records.push_back(New<Record>(Record{{static_cast<std::uint64_t>(i), 0, 0}}));
  }
  for (int i = 0; i < 5000; ++i) {
    const auto* record = records[static_cast<std::size_t>(i)];
    EXPECT_EQ(record->words[0], static_cast<std::uint64_t>(i));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(std::max_align_t), 0u);
  }
  for (Record* record : records) Dispose(record);
  EXPECT_EQ(heap().LiveRecords(), 0u);
}

// Allocate is called directly because it answers nullptr at the limit, where New would end the
// program. One small and one large record use up a limit of 2, and freeing either kind makes room
// for one more.
TEST_F(HeapTest, ALimitCapsTheLiveRecordsWhateverTheirSize) {
  heap().SetLimit(2);
  void* first = heap().Allocate(sizeof(Record));
  void* second = heap().Allocate(sizeof(LargeRecord));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr);
  heap().Release(first, sizeof(Record));
  void* again = heap().Allocate(sizeof(Record));
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr);
  heap().SetLimit(std::nullopt);
  EXPECT_NE(heap().Allocate(sizeof(Record)), nullptr);
  EXPECT_EQ(heap().LiveRecords(), 3u);
}

// A limit may be set below the live count; nothing live is taken back, but requests fail until the
// count drops under it. With a limit of 1, requests fail at three, two and one live, and succeed
// at none.
TEST_F(HeapTest, ALimitBelowTheLiveCountHoldsUntilEnoughAreFreed) {
  std::vector<void*> records;
  for (int i = 0; i < 4; ++i) records.push_back(heap().Allocate(sizeof(Record)));
  heap().Release(records[3], sizeof(Record));  // a free record the new limit must not reuse
  heap().SetLimit(1);
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr);
  heap().Release(records[2], sizeof(Record));
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr) << "two are still live";
  heap().Release(records[1], sizeof(Record));
  EXPECT_EQ(heap().LiveRecords(), 1u);
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr) << "one is live: the limit is reached";
  heap().Release(records[0], sizeof(Record));
  EXPECT_NE(heap().Allocate(sizeof(Record)), nullptr);
  EXPECT_EQ(heap().LiveRecords(), 1u);
}

// The inner block matters: the cache gives its free records back when it is destroyed, and the
// checks after it rely on that. The cache frees first (which is a) and then fresh, so the heap
// serves fresh and then a.
TEST_F(HeapTest, ACacheServesTheHeapsFreeRecordsAndGivesItsOwnBack) {
  Record* a = New<Record>();
  Record* b = New<Record>();
  Dispose(a);
  Record* fresh = nullptr;
  {
    RecordCache<Record> cache;
    Record* first = cache.New(Record{{4, 5, 6}});
    EXPECT_EQ(first, a) << "the heap's free record comes first";
    EXPECT_EQ(first->words[2], 6u);
    fresh = cache.NewUnset();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    cache.Dispose(first);
    EXPECT_EQ(cache.NewUnset(), first) << "the record freed last comes first";
    cache.Dispose(first);
    cache.Dispose(fresh);
  }
  EXPECT_EQ(heap().LiveRecords(), 1u) << "only b is live";
  EXPECT_EQ(New<Record>(), fresh);
  EXPECT_EQ(New<Record>(), a);
  EXPECT_EQ(heap().LiveRecords(), 3u);
}

TEST_F(HeapTest, RecordsFreedToTheHeapWhileACacheLivesComeAfterTheCachesOwn) {
  Record* a = New<Record>();
  Record* b = New<Record>();
  {
    RecordCache<Record> cache;
    Dispose(a);  // straight to the heap
    cache.Dispose(b);
  }
  EXPECT_EQ(heap().LiveRecords(), 0u);
  EXPECT_EQ(New<Record>(), b);
  EXPECT_EQ(New<Record>(), a);
}

// Allocations is a running total that freeing never lowers. Before the cache it is 3: a carved, a
// reused, and large. The cache adds three more, one lent, one fresh and one served again from its
// own list, which makes 6.
TEST_F(HeapTest, CountsEveryRecordHandedOutFreshReusedOrThroughACache) {
  Record* a = New<Record>();  // carved
  Dispose(a);
  a = New<Record>();  // reused
  LargeRecord* large = New<LargeRecord>();
  EXPECT_EQ(heap().Allocations(), 3u);
  Dispose(a);
  {
    RecordCache<Record> cache;
    Record* reused = cache.NewUnset();  // from the lent list
    Record* fresh = cache.NewUnset();   // the lent list is empty: from the heap
    cache.Dispose(reused);
    cache.Dispose(cache.NewUnset());
    cache.Dispose(fresh);
  }
  EXPECT_EQ(heap().Allocations(), 6u) << "the cache's own count arrives when it goes";
  Dispose(large);
  EXPECT_EQ(heap().Allocations(), 6u) << "freeing counts nothing";
}

// A cache may keep a freed record for itself only once the live count is under the limit. With
// three live and a limit of 1, the first two frees leave two and one live, so those records are
// retired; the third leaves none, so records[0] stays and is served again.
TEST_F(HeapTest, ACacheKeepsTheHeapsLimit) {
  std::vector<Record*> records;
  for (int i = 0; i < 3; ++i) records.push_back(New<Record>());
  heap().SetLimit(1);
  {
    RecordCache<Record> cache;
    cache.Dispose(records[2]);  // retired: two are still live
    EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr);
    cache.Dispose(records[1]);  // retired: the limit is reached again
    cache.Dispose(records[0]);  // kept by the cache
    EXPECT_EQ(cache.NewUnset(), records[0]);
    cache.Dispose(records[0]);
  }
  EXPECT_EQ(heap().LiveRecords(), 0u);
  EXPECT_EQ(New<Record>(), records[0]);
  EXPECT_EQ(heap().Allocate(sizeof(Record)), nullptr);
}

// The live count is read while the cache still exists, which shows that the freed record did not
// wait for the cache to end. Checking the last byte shows that New zeroes the whole record.
TEST_F(HeapTest, ACacheOfRecordsTooLargeToPoolHandsEachBackAtOnce) {
  {
    RecordCache<LargeRecord> cache;
    LargeRecord* first = cache.New();
    LargeRecord* second = cache.NewUnset();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->bytes[4095], 0u);
    cache.Dispose(first);
    EXPECT_EQ(heap().LiveRecords(), 1u) << "the freed record is the heap's again";
    cache.Dispose(second);
  }
  EXPECT_EQ(heap().LiveRecords(), 0u);
  EXPECT_EQ(heap().Allocations(), 2u);
}

#if defined(__SANITIZE_ADDRESS__)
// EXPECT_DEATH runs the read in a child process, so the test itself survives. The volatile
// variable keeps the compiler from dropping a read whose value is not used.
TEST_F(HeapTest, AFreedRecordCannotBeRead) {
  Record* record = New<Record>(Record{{7, 8, 9}});
  Dispose(record);
  EXPECT_DEATH(
      {
        volatile std::uint64_t word = record->words[1];
        static_cast<void>(word);
      },
      "use-after-poison");
}
#endif

// "Runtime error NNN at SSSS:OOOO." with a line break.
testing::Matcher<const std::string&> ReportOf(const std::string& number) {
  // The address may change from build to build, so only its shape is matched. The number is passed
  // as text to keep its leading zeros, and the match covers the whole string, so extra output
  // fails it.
  return MatchesRegex("Runtime error " + number + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n");
}

// The loop has no exit of its own: the fourth New ends the program from inside, and Run returns
// the result. The counter is raised only after New returns, so it stops at 3.
TEST(HeapOverflowTest, EndsTheProgramWithRuntimeError203) {
  HeadlessMachine pc;
  pc.run().heap().SetLimit(3);
  int allocated = 0;
  const RunResult run = pc.Run([&] {
    for (;;) {
      New<Record>();
      ++allocated;
    }
  });
  EXPECT_EQ(run.exit_code, 203);
  EXPECT_EQ(allocated, 3);
  EXPECT_THAT(run.error, ReportOf("203"));
  EXPECT_EQ(run.output, "");
}

// One record is already free in the cache when the loop starts. The loop takes that one, then a
// fresh one, and the third request meets the limit of 2.
TEST(HeapOverflowTest, ACacheThatCannotServeEndsTheProgramWithRuntimeError203) {
  HeadlessMachine pc;
  pc.run().heap().SetLimit(2);
  int allocated = 0;
  const RunResult run = pc.Run([&] {
    RecordCache<Record> cache;
    cache.Dispose(cache.NewUnset());
    for (;;) {
      cache.NewUnset();
      ++allocated;
    }
  });
  EXPECT_EQ(run.exit_code, 203);
  EXPECT_EQ(allocated, 2) << "the freed record served again, then one fresh one";
  EXPECT_THAT(run.error, ReportOf("203"));
  EXPECT_EQ(pc.run().heap().LiveRecords(), 2u);
}

TEST(ConsoleTest, WritesLineBreaksAsCarriageReturnAndLineFeed) {
  HeadlessMachine pc;
  const RunResult run = pc.Run([] {
    WriteText("ab");
    WriteLineBreak();
    WriteLineBreak();
  });
  EXPECT_EQ(run.output, "ab\r\n\r\n");
}

// GoogleTest finds PrintTo through the argument's type and uses it to show the case in failure
// messages.
struct NumberCase {
  std::int32_t value;
  int width;
  std::string written;
  friend void PrintTo(const NumberCase& number, std::ostream* out) {
    *out << number.value << " in " << number.width;
  }
};

class WriteNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(WriteNumberTest, RightAlignsTheDecimalNumberInItsField) {
  HeadlessMachine pc;
  const RunResult run = pc.Run([] { WriteNumber(GetParam().value, GetParam().width); });
  EXPECT_EQ(run.output, GetParam().written);
}

// The width is a minimum and the sign counts towards it: -5 in 4 gets two spaces, while 12345 in 4
// is written whole.
INSTANTIATE_TEST_SUITE_P(Numbers, WriteNumberTest,
                         testing::Values(NumberCase{7, 4, "   7"}, NumberCase{0, 4, "   0"},
                                         NumberCase{31, 4, "  31"}, NumberCase{-5, 4, "  -5"},
                                         NumberCase{12345, 4, "12345"},  // never cut
                                         NumberCase{42, 0, "42"}));

// Only the output stream is made to fail, so the report can still arrive on the error stream. The
// write itself ends the program, and the line after it is not reached.
TEST(ConsoleTest, AFailedWriteEndsTheProgramWithRuntimeError101) {
  HeadlessMachine pc;
  pc.host().FailConsoleWrites(pc::ConsoleStream::kOutput);
  bool went_on = false;
  const RunResult run = pc.Run([&] {
    WriteNumber(1, 4);
    went_on = true;
  });
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_FALSE(went_on);
  EXPECT_THAT(run.error, ReportOf("101"));
}

// Halt leaves the error stream empty even for a nonzero code, unlike RunError, which writes a
// report.
TEST(ProgramEndTest, ReturningEndsWithZeroAndHaltWithItsCode) {
  HeadlessMachine returning;
  EXPECT_EQ(returning.Run([] {}).exit_code, 0);
  HeadlessMachine halting;
  bool went_on = false;
  const RunResult run = halting.Run([&] {
    Halt(1);
    went_on = true;
  });
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_FALSE(went_on);
  EXPECT_EQ(run.error, "");
}

TEST(ProgramEndTest, TheReportGivesTheErrorNumberInThreeDigits) {
  HeadlessMachine pc;
  const RunResult run = pc.Run([] { RunError(2); });
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_THAT(run.error, ReportOf("002"));
}

// Both runs go through the same lambda, so RunError is called from one place in the code, each
// time on a new machine. Writing the call out twice would make two places, whose addresses could
// differ.
TEST(ProgramEndTest, TheSamePlaceGivesTheSameReport) {
  auto report_from_here = [] {
    HeadlessMachine pc;
    return pc.Run([] { RunError(100); }).error;
  };
  EXPECT_EQ(report_from_here(), report_from_here());
}

}  // namespace
}  // namespace platform
