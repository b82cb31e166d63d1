/*
 * Converts between ISO date-time text and system clock moments. Parsing reads the date and time
 * from fixed columns, then moves a cursor over the optional fraction and the zone, which must end
 * the text. The first check that fails fills the error and returns nothing. Formatting goes the
 * other way in UTC and drops any fraction of a second.
 */
#include "app/runtime/ClockStart.h"

#include "platform/engine/DeviceTime.h"

#include <cstdio>

namespace App {
namespace {

// Exactly `width` decimal digits at `at`, or nothing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
  // Text that is too short gives nothing, so callers can probe fixed columns without checking the
  // length first.
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool CharAt(std::string_view text, std::size_t at, char expected) { return at < text.size() && text[at] == expected; }

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseIsoDateTime(std::string_view text, std::string& error) {
  using namespace std::chrono;
  // Returns nullopt so that each check can report and leave in one statement; error is left
  // untouched on success.
  const auto fail = [&error, text](const std::string& why) {
    error = "\"" + std::string(text) + "\" is not an ISO date-time such as 2026-03-01T09:00:00Z: " + why;
    return std::nullopt;
  };
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  if (!year || !month || !day || !CharAt(text, 4, '-') || !CharAt(text, 7, '-')) return fail("no YYYY-MM-DD date");
  if (text.size() <= 10 || (text[10] != 'T' && text[10] != 't' && text[10] != ' ')) return fail("no time after the date");
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!hour || !minute || !second || !CharAt(text, 13, ':') || !CharAt(text, 16, ':')) return fail("no HH:MM:SS time");

  const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                            std::chrono::day(static_cast<unsigned>(*day))};
  // Catches month 13 and 30 February, leap years included.
  if (!date.ok()) return fail("no such day");
  // Checked before the arithmetic below: a 64-bit clock counting nanoseconds reaches only to about
  // 2262, so a year such as 9999 would overflow it.
  if (*year < 1900 || *year > 2199) return fail("a device's clock shows the years 1900 to 2199");
  if (*hour > 23 || *minute > 59 || *second > 59) return fail("no such time of day");

  // 19 is the length of YYYY-MM-DDTHH:MM:SS, so the cursor starts just after the seconds.
  std::size_t at = 19;
  microseconds fraction{0};
  if (CharAt(text, at, '.')) {
    std::size_t end = ++at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at) return fail("no digits after the decimal point");
    std::int64_t micro = 0;
    // Takes exactly six digits, padding with zeros and dropping the rest: .5 gives 500000
    // microseconds and .1234567 gives 123456.
    for (std::size_t i = at; i < at + 6; ++i) micro = micro * 10 + (i < end ? text[i] - '0' : 0);
    fraction = microseconds(micro);
    at = end;
  }

  minutes zone{0};
  if (CharAt(text, at, 'Z') || CharAt(text, at, 'z')) {
    ++at;
  } else if (CharAt(text, at, '+') || CharAt(text, at, '-')) {
    const auto zoneHours = Digits(text, at + 1, 2);
    const auto zoneMinutes = Digits(text, at + 4, 2);
    if (!zoneHours || !zoneMinutes || !CharAt(text, at + 3, ':') || *zoneHours > 23 || *zoneMinutes > 59) {
      return fail("the zone is not +HH:MM or -HH:MM");
    }
    // The sign covers hours and minutes together, so -01:30 is -90 minutes.
    zone = minutes(*zoneHours * 60 + *zoneMinutes) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return fail("no zone (Z or +HH:MM) after the time");
  }
  if (at != text.size()) return fail("text after the zone");

  const auto local = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + fraction;
  // The zone is subtracted to reach UTC: 10:00 at +01:00 is 09:00Z.
  const auto moment = time_point_cast<system_clock::duration>(local - zone);
  // A zone may carry the first or last day's time across the edge.
  if (!Engine::DeviceTime::InRange(moment)) return fail("a device's clock shows the years 1900 to 2199");
  return moment;
}

std::string FormatIsoDateTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Floor rounds towards the past, which matters before 1970: half a second before the epoch
  // becomes 23:59:59 on 1969-12-31, where a plain cast would give midnight of the next day. It
  // also keeps the time of day below from going negative.
  const auto whole = floor<seconds>(time);
  const auto day = floor<days>(whole);
  const year_month_day date(day);
  const hh_mm_ss clock(whole - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace App
