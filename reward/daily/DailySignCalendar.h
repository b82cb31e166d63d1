// The rules both seven-day sign-in calendars share, over their own preference keys: day flags
// (prefix + 0..6, int, 1 = signed) and the last sign-in day ("yyyy-MM-dd", empty before the
// first). Today is unknown (empty) until SetToday; until then nothing can be signed. The week
// starts again at day 1 when today is not signed yet and the last sign-in was not yesterday, or
// when all seven days are signed and today is not. A malformed date is logged and leaves today
// unknown; GetYesterday of a malformed text is empty. Main thread only (preferences store).
#pragma once

#include "framework/core/QorvinAction.h"
#include "reward/daily/DailyClass.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>

class DailySignCalendar {
 public:
  static constexpr int DayCount = 7;
  using Days = std::array<DailyClass, DayCount>;

  struct Keys {
    std::string_view dayPrefix;
    std::string_view lastSignDay;
  };

  // onWeekCleared runs after every clear of the week (the main calendar resets a task counter).
  explicit DailySignCalendar(Keys keys, Qorvin::QorvinAction<> onWeekCleared = {});

  // The previous calendar day of a "yyyy-MM-dd" date (Gregorian leap years; 1 January gives 31
  // December of the year before); empty when the text is not such a date.
  static std::string GetYesterday(std::string_view today);
  // "yyyy-MM-dd".
  static std::string FormatDate(const std::chrono::year_month_day& date);
  // The key of a day flag (prefix + index).
  static std::string DayKey(std::string_view prefix, int index);
  // Writes 0 to the seven flags under the prefix.
  static void ClearDays(std::string_view dayPrefix);

  // Sets today (and yesterday); false, logged, when the text is not a date.
  bool SetToday(std::string_view today);
  const std::string& Today() const { return _today; }
  const std::string& Yesterday() const { return _yesterday; }
  bool IsTodayKnown() const { return !_today.empty(); }

  std::string LastSignDay() const;
  // Today is known and differs from the last sign-in day.
  bool CanSignIn() const;
  bool IsDaySigned(int index) const;

  // Clears the week and runs the clear callback.
  void Init7Day() const;
  // The day today's sign-in fills (or filled); may clear the week (see above).
  int GetThisDayIndex() const;
  // Rebuilds the seven days; false when a day can be signed now. While today is unknown the
  // stored week is left as it is and no day is offered.
  bool UpdateDailyState();
  // Records today's sign-in on day TodayIndex() and rebuilds. Refused (false, logged) while today
  // is unknown or already signed.
  bool RecordSignIn();

  int TodayIndex() const { return _todayIndex; }
  const Days& DailyClasses() const { return _dailyClass; }
  const Keys& PrefKeys() const { return _keys; }

 private:
  Keys _keys;
  Qorvin::QorvinAction<> _onWeekCleared;
  std::string _today;
  std::string _yesterday;
  int _todayIndex = 0;
  Days _dailyClass{};
};
