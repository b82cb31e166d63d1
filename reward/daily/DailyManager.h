// The main seven-day sign-in calendar, a component of the game scene. Today comes from the
// synchronised clock (RdmTimeManager) once it has an answer of the time service, and follows it
// from then on. Whenever the redeem module opens and whenever the app regains focus while it is
// open, the occasion is counted under "TryToShowDailyTimes"; from the second occasion of the
// install on, a check is armed, and the first frame that knows today shows DailyRewardPanel when
// a day can be signed. A change of date after today was known (midnight while playing, or the
// clock's resynchronisation after a focus gain) arms the check as well, from the install's second
// occasion on. A sign-in asks the redeem facade for the USD FreePP reward popup (refused
// while the module is closed; the day is recorded all the same), records the day under "Day" + i
// and "LastSignDay", and counts one ActiveDay task step; a week restart clears the ActiveDay
// count. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "reward/daily/DailySignCalendar.h"

#include <string>
#include <string_view>

namespace Nubo {

class DailyManager : public Engine::Component {
 public:
  static constexpr std::string_view DayKeyPrefix = "Day";
  static constexpr std::string_view LastSignDayKey = "LastSignDay";
  static constexpr std::string_view TryToShowDailyTimesKey = "TryToShowDailyTimes";

  // The component while it lives, else null.
  static DailyManager* Instance();

  const std::string& Today() const { return _calendar.Today(); }
  const std::string& Yesterday() const { return _calendar.Yesterday(); }
  std::string LastSignDay() const { return _calendar.LastSignDay(); }
  bool CanSignIn() const { return _calendar.CanSignIn(); }
  std::string GetYesterday() const { return DailySignCalendar::GetYesterday(_calendar.Today()); }
  // Clears the main week's flags and the ActiveDay task count.
  static void Init7Day();
  int GetThisDayIndex() const { return _calendar.GetThisDayIndex(); }
  bool UpdateDailyState() { return _calendar.UpdateDailyState(); }
  const DailySignCalendar::Days& DailyClasses() const { return _calendar.DailyClasses(); }
  int TodayIndex() const { return _calendar.TodayIndex(); }
  bool CanCheckSign() const { return _canCheckSign; }

  void SignIn();
  // One occasion to show the calendar (redeem open, focus gained); only while the module is open.
  void ShowDailyReward();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Takes today from the synchronised clock (logged when it changes).
  void RefreshToday();

  DailySignCalendar _calendar{{DayKeyPrefix, LastSignDayKey}, [] { Init7Day(); }};
  bool _canCheckSign = false;
  Engine::Connection _focusChanged;
  inline static DailyManager* _instance = nullptr;
};

}  // namespace Nubo
