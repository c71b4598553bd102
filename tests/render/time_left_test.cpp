// The time left of a recording in each of its forms.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/win/text.h"
#include "render/animation/time_left.h"

namespace {

TEST(TimeLeft, EveryFormHasItsResourceAndValues) {
  // The texts come from resources, so a host session is kept for the whole test.
  Korb::Testkit::HostSession host;
  struct Case {
    int seconds;
    const wchar_t* text;
  };
  // Zero takes the plural and each unit chooses its form separately: 3662 is 3600 + 60 + 2, one
  // hour, one minute, two seconds. Smaller units stay even when zero. Hours do not turn into days,
  // so 90000 / 3600 gives 25 hours.
  const Case cases[] = {
      {0, L"0 seconds"},
      {1, L"1 second"},
      {59, L"59 seconds"},
      {60, L"1 minute 0 seconds"},
      {61, L"1 minute 1 second"},
      {62, L"1 minute 2 seconds"},
      {121, L"2 minutes 1 second"},
      {3599, L"59 minutes 59 seconds"},
      {3600, L"1 hour 0 minutes 0 seconds"},
      {3661, L"1 hour 1 minute 1 second"},
      {3662, L"1 hour 1 minute 2 seconds"},
      {3725, L"1 hour 2 minutes 5 seconds"},
      {3721, L"1 hour 2 minutes 1 second"},
      {7261, L"2 hours 1 minute 1 second"},
      {7262, L"2 hours 1 minute 2 seconds"},
      {7201, L"2 hours 0 minutes 1 second"},
      {90000, L"25 hours 0 minutes 0 seconds"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
