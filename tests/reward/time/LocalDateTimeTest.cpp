// The local date-time text: the device's zone, whole seconds, strict reading.
#include "reward/time/LocalDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using std::chrono::year;

// Puts the process in a fixed zone for one test and back afterwards.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    // Copied into a string before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    if (const char* old = std::getenv("TZ")) _old = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneGuard() {
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    if (_old) {
      ::setenv("TZ", _old->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore the zone a second time, possibly in the middle of another test.
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  // Empty when TZ was not set at construction.
  std::optional<std::string> _old;
};

TEST(LocalDateTimeTest, TextsAreInTheDevicesZoneToTheSecondAndReadBack) {
  // POSIX zone strings give the offset to add to local time to reach UTC, so the minus sign means
  // east.
  const ZoneGuard zone("XXX-3");  // three hours east of UTC, no daylight saving
  // 22:15:07.9 UTC plus three hours is 01:15:07 on the 15th, so the date changes along with the
  // hour.
  const Clock::time_point lateEvening = std::chrono::sys_days{year(2026) / 3 / 14} + 22h + 15min + 7s + 900ms;
  EXPECT_EQ(LocalDateTime::Format(lateEvening), "2026-03-15 01:15:07");
  EXPECT_EQ(LocalDateTime::Date(lateEvening), year(2026) / 3 / 15);
  const LocalDateTime::Parsed parsed = LocalDateTime::Parse("2026-03-15 01:15:07");
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(*parsed.value, std::chrono::floor<std::chrono::seconds>(lateEvening)) << "fractions are dropped";
  // Local midnight of the 15th is 21:00 UTC on the 14th.
  EXPECT_EQ(LocalDateTime::Midnight(year(2026) / 3 / 15), std::chrono::sys_days{year(2026) / 3 / 14} + 21h);
}

TEST(LocalDateTimeTest, EveryFormattedInstantReadsBackToItsSecond) {
  // Covers a leap day with a fraction, a date before 2000, and the first second that no longer
  // fits a signed 32-bit count. No zone is fixed here, so the round trip must hold in whatever
  // zone the process has.
  const std::vector<Clock::time_point> instants = {
      std::chrono::sys_days{year(2026) / 1 / 1} + 0s,
      std::chrono::sys_days{year(2024) / 2 / 29} + 23h + 59min + 59s + 999ms,
      std::chrono::sys_days{year(1999) / 12 / 31} + 12h,
      std::chrono::sys_days{year(2038) / 1 / 19} + 3h + 14min + 8s,
  };
  for (const Clock::time_point instant : instants) {
    const std::string text = LocalDateTime::Format(instant);
    SCOPED_TRACE(text);
    const LocalDateTime::Parsed parsed = LocalDateTime::Parse(text);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.value, std::chrono::floor<std::chrono::seconds>(instant));
    EXPECT_EQ(LocalDateTime::Date(LocalDateTime::Midnight(LocalDateTime::Date(instant))), LocalDateTime::Date(instant));
  }
}

TEST(LocalDateTimeTest, AnyOtherTextIsAnErrorNamingIt) {
  // Several of these have the full 19 characters, such as the one with a one-digit month and a
  // trailing space, so a length check would not be enough. Others have the right shape but name no
  // real moment, like 29 February 2026.
  const std::vector<std::string> texts = {
      "",
      "2026-03-14",
      "2026-03-14T12:00:00",
      "2026/03/14 12:00:00",
      " 2026-03-14 12:00:00",
      "2026-03-14 12:00:00.5",
      "2026-3-14 12:00:00 ",
      "2026-02-29 10:00:00",
      "2026-13-01 00:00:00",
      "2026-00-10 00:00:00",
      "2026-04-31 00:00:00",
      "2026-03-14 24:00:00",
      "2026-03-14 12:60:00",
      "2026-03-14 12:00:60",
      "2026-03-14 -1:00:00",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const LocalDateTime::Parsed parsed = LocalDateTime::Parse(text);
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error.find("\"" + text + "\""), std::string::npos) << parsed.error;
  }
}

}  // namespace
