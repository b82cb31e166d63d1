// The single-prize center's seven-day sign-in calendar, a component of the game scene with the
// main calendar's rules under its own keys ("Day_PrizeCenter" + i, "LastSignDay_PrizeCenter").
// Today comes from the synchronised clock (RdmTimeManager) once it has an answer of the time
// service; until then nothing can be signed and the calendar panel's sign-in button stays
// hidden. A sign-in pays the day's pop result through the collect flow toward the given target
// and records the day. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/daily/DailySignCalendar.h"

#include <string>
#include <string_view>

namespace Nubo {

class PrizeCenterDailyManager : public Engine::Component {
 public:
  static constexpr std::string_view DayKeyPrefix = "Day_PrizeCenter";
  static constexpr std::string_view LastSignDayKey = "LastSignDay_PrizeCenter";

  // The component while it lives, else null.
  static PrizeCenterDailyManager* Instance();

  const std::string& Today() const { return _calendar.Today(); }
  const std::string& Yesterday() const { return _calendar.Yesterday(); }
  std::string LastSignDay() const { return _calendar.LastSignDay(); }
  bool CanSignIn() const { return _calendar.CanSignIn(); }
  std::string GetYesterday() const { return DailySignCalendar::GetYesterday(_calendar.Today()); }
  // Clears this week's flags only (the ActiveDay task count belongs to the main calendar).
  void Init7Day() const { _calendar.Init7Day(); }
  int GetThisDayIndex() const { return _calendar.GetThisDayIndex(); }
  bool UpdateDailyState() { return _calendar.UpdateDailyState(); }
  const DailySignCalendar::Days& DailyClasses() const { return _calendar.DailyClasses(); }
  int TodayIndex() const { return _calendar.TodayIndex(); }

  // Pays the pop result of currency and event toward collectTarget (the currency's default
  // target when null) and records today. Refused (logged) while today is unknown or signed.
  void SignIn(Engine::GameObject* collectTarget, CurrencyName currencyName, RdmEventName eventName);

  // UpdateDailyState, then shows PrizeCenterDailyRewardPanel; its sign-ins fly toward
  // collectTarget and run onSignedIn afterwards (the single-prize center refreshes there).
  void ShowPrizeCenterDailyPanel(Engine::Handle<Engine::GameObject> collectTarget = {},
                                 Qorvin::QorvinAction<> onSignedIn = {});
  // Hides PrizeCenterDailyRewardPanel when it is shown.
  static void HidePrizeCenterDailyPanel();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshToday();

  DailySignCalendar _calendar{{DayKeyPrefix, LastSignDayKey}};
  inline static PrizeCenterDailyManager* _instance = nullptr;
};

}  // namespace Nubo
