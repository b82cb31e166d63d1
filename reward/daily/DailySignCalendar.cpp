/*
 * Decides which of seven days is signed, claimable or locked, from day flags and a last sign-in
 * date kept in preferences. SetToday has to succeed first; UpdateDailyState then clears a broken
 * week, picks today's index and derives the seven states, and RecordSignIn writes flag and date
 * and derives them again. Dates are compared as plain text, so they all need the zero-padded form
 * that FormatDate writes.
 */
#include "reward/daily/DailySignCalendar.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// "yyyy-MM-dd" with a real calendar day, else none.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = text.data() + from;
    const auto [end, error] = std::from_chars(first, first + length, value);
    // Comparing end with the field's end rejects a partly numeric field: "1x" parses as 1 but
    // stops one character short.
    if (error != std::errc() || end != first + length) return std::nullopt;
    return value;
  };
  const auto year = number(0, 4);
  const auto month = number(5, 2);
  const auto day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Catches dates that have the right shape but do not exist, such as 2023-02-29.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace

std::string DailySignCalendar::FormatDate(const std::chrono::year_month_day& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

DailySignCalendar::DailySignCalendar(Keys keys, Qorvin::QorvinAction<> onWeekCleared)
    : _keys(keys), _onWeekCleared(std::move(onWeekCleared)) {
  for (int i = 0; i < DayCount; ++i) _dailyClass[static_cast<std::size_t>(i)].index = i;
}

std::string DailySignCalendar::GetYesterday(std::string_view today) {
  const auto date = ParseDate(today);
  if (!date) return {};
  // Subtracting on sys_days, a plain count of days, settles month ends and leap years: 2024-03-01
  // gives 2024-02-29.
  return FormatDate(std::chrono::year_month_day(std::chrono::sys_days(*date) - std::chrono::days(1)));
}

std::string DailySignCalendar::DayKey(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

void DailySignCalendar::ClearDays(std::string_view dayPrefix) {
  for (int i = 0; i < DayCount; ++i) Engine::Prefs::SetInt(DayKey(dayPrefix, i), 0);
}

bool DailySignCalendar::SetToday(std::string_view today) {
  // A rejected text returns before anything is assigned, so the earlier today and yesterday stay
  // in force.
  if (!ParseDate(today)) {
    Engine::Log::Error("Sign-in calendar: \"" + std::string(today) + "\" is not a yyyy-MM-dd date");
    return false;
  }
  _today = std::string(today);
  _yesterday = GetYesterday(_today);
  return true;
}

std::string DailySignCalendar::LastSignDay() const { return Engine::Prefs::GetString(_keys.lastSignDay); }

bool DailySignCalendar::CanSignIn() const { return IsTodayKnown() && _today != LastSignDay(); }

bool DailySignCalendar::IsDaySigned(int index) const { return Engine::Prefs::GetInt(DayKey(_keys.dayPrefix, index)) == 1; }

void DailySignCalendar::Init7Day() const {
  ClearDays(_keys.dayPrefix);
  if (_onWeekCleared) _onWeekCleared();
}

int DailySignCalendar::GetThisDayIndex() const {
  const bool signedToday = _today == LastSignDay();
  // The first unsigned day from the front decides. With days 0 to 2 flagged, the result is 3 while
  // today is unsigned, and 2, the day just filled, once it is signed.
  for (int i = 0; i < DayCount; ++i) {
    if (IsDaySigned(i)) continue;
    if (!signedToday) return i;
    return i > 0 ? i - 1 : 0;
  }
  // A full week: a new one starts with today's sign-in.
  if (!signedToday) Init7Day();
  return 0;
}

bool DailySignCalendar::UpdateDailyState() {
  // Without today nothing is judged: the stored week stays as it is and no day is offered.
  if (IsTodayKnown()) {
    const std::string lastSignDay = LastSignDay();
    // A last sign-in of yesterday continues the week and one of today leaves it alone; any other
    // stored date, including the empty text before the first sign-in, clears it. This comes before
    // GetThisDayIndex, which reads the flags cleared here.
    if (_today != lastSignDay && _yesterday != lastSignDay) Init7Day();
    // May itself clear a full week, so it has to run before the loop below reads the flags.
    _todayIndex = GetThisDayIndex();
  }
  bool canSign = false;
  for (int i = 0; i < DayCount; ++i) {
    DailyRewardState state = DailyRewardState::Lock;
    if (IsDaySigned(i)) {
      state = DailyRewardState::Got;
    } else if (IsTodayKnown() && i == _todayIndex) {
      state = DailyRewardState::ToGet;
      canSign = true;
    }
    _dailyClass[static_cast<std::size_t>(i)] = DailyClass{i, state};
  }
  return !canSign;
}

bool DailySignCalendar::RecordSignIn() {
  if (!CanSignIn()) {
    Engine::Log::Error(IsTodayKnown() ? "Sign-in calendar: " + _today + " is signed already"
                                      : std::string("Sign-in calendar: today is not known yet, nothing signed"));
    return false;
  }
  // The day may have turned since the calendar was last shown.
  UpdateDailyState();
  Engine::Prefs::SetInt(DayKey(_keys.dayPrefix, _todayIndex), 1);
  Engine::Prefs::SetString(_keys.lastSignDay, _today);
  // Rebuilt after both writes, so the filled day turns to Got and no other day is offered until
  // the date changes.
  UpdateDailyState();
  return true;
}
