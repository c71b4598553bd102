// The host clock: real time by default, frozen and moved by tests.
#include "hostapi/win/host_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/testkit/host_clock_control.h"

namespace {

using namespace std::chrono_literals;

// Reads the host clock through its tick count and performance counter, which must agree on how far
// time has moved. FrozenHostClock holds both still for its lifetime and moves them by advance();
// when it goes out of scope, time runs on from the frozen reading.
long long counter() {
  LARGE_INTEGER value{};
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

TEST(HostClock, AFrozenClockMovesOnlyWhenAdvanced) {
  Korb::Testkit::FrozenHostClock clock;
  const DWORD ticks = GetTickCount();
  const long long count = counter();
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(GetTickCount(), ticks);
  EXPECT_EQ(counter(), count);
  clock.advance(1500ms);
  EXPECT_EQ(GetTickCount() - ticks, 1500u);
  LARGE_INTEGER frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 10'000'000);
  // At 10,000,000 counts a second, 1.5 seconds are 15,000,000 counts.
  EXPECT_EQ(counter() - count, 15'000'000);
  clock.advance(-1s);  // never back
  EXPECT_EQ(GetTickCount() - ticks, 1500u);
}

TEST(HostClock, RunsOnFromWhereItWasFrozen) {
  long long frozenAt = 0;
  {
    Korb::Testkit::FrozenHostClock clock;
    clock.advance(1h);
    frozenAt = counter();
  }
  // Read after the block has ended the freeze; the hour added inside it must not be lost.
  const long long after = counter();
  EXPECT_GE(after, frozenAt);
  EXPECT_LT(after - frozenAt, 10'000'000);  // well within a second of the frozen reading
  std::this_thread::sleep_for(2ms);
  EXPECT_GT(counter(), after);
}

TEST(HostClock, NullArgumentsAnswerFalse) {
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

}  // namespace
