/*
 * Converts between instants, local date-time text and local calendar dates through localtime_r and
 * mktime, so results follow the time zone the C library uses. LocalParts and FromLocalParts are
 * the two directions, and the public methods build on them. Parse checks the shape, then the date,
 * then the time of day before converting, since mktime would quietly roll a bad field over.
 */
#include "reward/time/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm LocalParts(LocalDateTime::TimePoint time) {
  // Rounds down instead of toward zero: half a second before the epoch belongs to second -1, where
  // truncation would give 0.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto since = static_cast<std::time_t>(seconds.time_since_epoch().count());
  std::tm local{};
  localtime_r(&since, &local);
  return local;
}

// mktime normalises what it is given; the callers hand it checked fields.
LocalDateTime::TimePoint FromLocalParts(std::tm parts) {
  // A negative value lets mktime work out whether daylight saving applies; the zero of a fresh tm
  // would claim standard time.
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every position read must hold a digit, which Parse's shape check ensures; with four digits at
// most the int cannot overflow.
int Number(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string LocalDateTime::Format(TimePoint time) {
  const std::tm local = LocalParts(time);
  // The usual text has 19 characters, but six ints of up to 11 characters, five separators and the
  // terminator need 72, so nothing can be cut.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

LocalDateTime::Parsed LocalDateTime::Parse(std::string_view text) {
  const auto fail = [text](const char* why) {
    return Parsed{std::nullopt,
                  "\"" + std::string(text) + "\" is not a local date-time " + std::string(Pattern) + ": " + why};
  };
  constexpr std::string_view Shape = "dddd-dd-dd dd:dd:dd";
  // Must precede the loop, which indexes both texts by the positions of Shape.
  if (text.size() != Shape.size()) return fail("wrong length");
  for (std::size_t i = 0; i < Shape.size(); ++i) {
    if (Shape[i] == 'd' ? !IsDigit(text[i]) : text[i] != Shape[i]) return fail("wrong shape");
  }
  const std::chrono::year_month_day date{std::chrono::year(Number(text, 0, 4)),
                                         std::chrono::month(static_cast<unsigned>(Number(text, 5, 2))),
                                         std::chrono::day(static_cast<unsigned>(Number(text, 8, 2)))};
  // 2023-02-29 has the right shape and is refused here, while 2024-02-29 passes.
  if (!date.ok()) return fail("no such date");
  const int hour = Number(text, 11, 2), minute = Number(text, 14, 2), second = Number(text, 17, 2);
  // Digits alone cannot give a negative number, so upper bounds are enough. A leap second written
  // as 60 is refused.
  if (hour > 23 || minute > 59 || second > 59) return fail("no such time of day");
  std::tm parts{};
  // tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
  parts.tm_year = static_cast<int>(date.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return Parsed{FromLocalParts(parts), {}};
}

std::chrono::year_month_day LocalDateTime::Date(TimePoint time) {
  const std::tm local = LocalParts(time);
  return {std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
          std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

LocalDateTime::TimePoint LocalDateTime::Midnight(std::chrono::year_month_day date) {
  // The hour, minute and second stay at the zero they are initialised with, which makes this
  // midnight.
  std::tm parts{};
  parts.tm_year = static_cast<int>(date.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  return FromLocalParts(parts);
}
