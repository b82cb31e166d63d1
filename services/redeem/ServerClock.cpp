/*
 * Gives the server's time as a base clock plus an offset, both atomics read afresh on each call,
 * so a change shows at the next reading. The constructor and SetOffsetSeconds apply the same range
 * check, which keeps the stored offset within bounds.
 */
#include "services/redeem/ServerClock.h"

#include "services/common/StartError.h"

#include <cstdio>

namespace Services {

ServerClock::ServerClock(std::int64_t offsetSeconds) : _offsetSeconds(offsetSeconds) {
  if (!IsOffsetInRange(offsetSeconds)) {
    throw StartError("the clock offset " + std::to_string(offsetSeconds) + " s is beyond " +
                            std::to_string(MaxOffsetSeconds) + " s either way");
  }
}

bool ServerClock::SetOffsetSeconds(std::int64_t seconds) {
  if (!IsOffsetInRange(seconds)) return false;
  _offsetSeconds = seconds;
  return true;
}

std::int64_t ServerClock::NowMilliseconds() const {
  // Copied once, since Follow may store nullptr on another thread between the test and the call.
  const BaseClock base = _base;
  const auto now = (base != nullptr ? base() : std::chrono::system_clock::now()).time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + _offsetSeconds * 1000;
}

std::int64_t ServerClock::NowSeconds() const {
  const std::int64_t milliseconds = NowMilliseconds();
  // Floor, so a time just before the epoch is not rounded into the next second.
  return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

std::string ServerClock::UtcDay(std::int64_t seconds) {
  using namespace std::chrono;
  // floor keeps times before the epoch on their own day: -1 s is 1969-12-31.
  const sys_days day = floor<days>(sys_seconds(std::chrono::seconds(seconds)));
  const year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace Services
