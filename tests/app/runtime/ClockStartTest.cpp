/*
 * Checks the reading of ISO 8601 date-times into system clock time points and their formatting
 * back to text. Accepted texts are compared as whole seconds since the epoch, so one moment
 * written in several zones must give one number. Refused texts must yield no time and an error
 * that holds both the reason and the quoted input. A round trip ties the parser and the formatter
 * together.
 */
#include "app/runtime/ClockStart.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using namespace std::chrono;

// duration_cast rounds toward zero, so callers floor to seconds first; otherwise a fraction before
// 1970 would land one second late.
std::int64_t EpochSeconds(system_clock::time_point time) { return duration_cast<seconds>(time.time_since_epoch()).count(); }

TEST(ClockStart, ReadsIsoDateTimesWithTheirZone) {
  // 2026-03-01T09:00:00Z is 1772355600 s after the epoch.
  constexpr std::int64_t Nine = 1772355600;
  // An offset is subtracted to reach UTC: 10:30 at +01:30 is 09:00Z, and midnight on 2 March at
  // +23:59 is 00:01Z on 1 March, which is Nine less nine hours plus 60 s.
  const struct {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {"2026-03-01T09:00:00Z", Nine},         {"2026-03-01t09:00:00z", Nine},
      {"2026-03-01 09:00:00Z", Nine},         {"2026-03-01T10:30:00+01:30", Nine},
      {"2026-03-01T04:00:00-05:00", Nine},    {"2026-03-01T09:00:00.999Z", Nine},
      {"2024-02-29T00:00:00Z", 1709164800},   {"1969-12-31T23:59:59Z", -1},
      {"2026-03-02T00:00:00+23:59", Nine - 9 * 3600 + 60},
      {"1900-01-01T00:00:00Z", -2208988800},  {"2199-12-31T23:59:59Z", 7258118399},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto time = ParseIsoDateTime(c.text, error);
    ASSERT_TRUE(time) << error;
    EXPECT_EQ(EpochSeconds(floor<seconds>(*time)), c.seconds);
  }
  std::string error;
  const auto fraction = ParseIsoDateTime("2026-03-01T09:00:00.25Z", error);
  ASSERT_TRUE(fraction);
  EXPECT_EQ(duration_cast<milliseconds>(fraction->time_since_epoch()).count(), Nine * 1000 + 250);
}

TEST(ClockStart, RefusesWhatIsNoMomentAndSaysWhy) {
  // The year range holds for the UTC moment, not the written year: 1900-01-01T00:30 at +01:00 is
  // 23:30Z on 31 December 1899, so it is refused.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "no YYYY-MM-DD"},                     {"tomorrow", "no YYYY-MM-DD"},
      {"2026-3-01T09:00:00Z", "no YYYY-MM-DD"},  {"2026-03-01", "no time"},
      {"2026-03-01T9:00:00Z", "no HH:MM:SS"},    {"2026-03-01T09:00Z", "no HH:MM:SS"},
      {"2026-02-30T09:00:00Z", "no such day"},   {"2026-13-01T09:00:00Z", "no such day"},
      {"2026-03-01T24:00:00Z", "no such time"},  {"2026-03-01T09:60:00Z", "no such time"},
      {"2026-03-01T09:00:60Z", "no such time"},  {"2026-03-01T09:00:00", "no zone"},
      {"2026-03-01T09:00:00+0100", "the zone"},  {"2026-03-01T09:00:00+24:00", "the zone"},
      {"2026-03-01T09:00:00.Z", "decimal point"}, {"2026-03-01T09:00:00Z trailing", "after the zone"},
      {"-026-03-01T09:00:00Z", "no YYYY-MM-DD"},
      {"1899-12-31T23:59:59Z", "1900 to 2199"},  {"2200-01-01T00:00:00Z", "1900 to 2199"},
      {"9999-12-31T23:59:59Z", "1900 to 2199"},  {"1900-01-01T00:30:00+01:00", "1900 to 2199"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseIsoDateTime(c.text, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // Even an empty input must show up in the message, as a pair of quotes.
    EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
  }
}

TEST(ClockStart, FormatsWhatItReadsBack) {
  for (const char* text : {"2026-03-01T09:00:00Z", "2000-02-29T23:59:59Z", "1970-01-01T00:00:00Z", "1969-12-31T23:59:59Z"}) {
    std::string error;
    const auto time = ParseIsoDateTime(text, error);
    ASSERT_TRUE(time) << error;
    EXPECT_EQ(FormatIsoDateTime(*time), text);
  }
  std::string error;
  // Formatting drops the fraction instead of rounding it, so .75 s does not move on to 09:00:01.
  EXPECT_EQ(FormatIsoDateTime(*ParseIsoDateTime("2026-03-01T09:00:00.75Z", error)), "2026-03-01T09:00:00Z");
}

}  // namespace
}  // namespace App
