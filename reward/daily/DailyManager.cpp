/*
 * Turns occasions into at most one pending check for the sign-in panel. ShowDailyReward and
 * RefreshToday set _canCheckSign; Update clears it on the first frame that knows today and then
 * decides whether to show the panel. Several occasions before that frame therefore lead to a
 * single showing. Signing goes through SignIn, which the panel calls back on the handle it was
 * given.
 */
#include "reward/daily/DailyManager.h"

#include "platform/engine/AppFocus.h"
#include "platform/engine/Handle.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/daily/DailyRewardPanel.h"
#include "reward/daily/TodayText.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/tasks/RdmTaskManager.h"
#include "ui/panels/UIManager.h"

namespace Nubo {

DailyManager* DailyManager::Instance() { return _instance; }

void DailyManager::Init7Day() {
  DailySignCalendar::ClearDays(DayKeyPrefix);
  if (RdmTaskManager* tasks = RdmTaskManager::Instance()) tasks->ClearTaskCount(RdmTaskType::ActiveDay);
}

void DailyManager::SignIn() {
  if (!_calendar.CanSignIn()) {
    Engine::Log::Warning(_calendar.IsTodayKnown() ? "DailyManager: today is signed already"
                                                  : "DailyManager: today is not known yet, no sign-in");
    return;
  }
  RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::FreePP);
  _calendar.RecordSignIn();
  if (RdmTaskManager* tasks = RdmTaskManager::Instance()) tasks->AddTaskCount(RdmTaskType::ActiveDay, 1);
}

void DailyManager::ShowDailyReward() {
  if (!RdmSdkManager::IsFxOpen()) return;
  // A stored 0 becomes 1 and arms nothing; a stored 1 becomes 2 and arms the check.
  const std::int32_t times = Engine::Prefs::GetInt(TryToShowDailyTimesKey, 0);
  // The install's first occasion never shows the calendar.
  if (times >= 1) _canCheckSign = true;
  Engine::Prefs::SetInt(TryToShowDailyTimesKey, times + 1);
}

void DailyManager::Awake() {
  _instance = this;
  RefreshToday();
  _calendar.UpdateDailyState();
  // No connection is kept for this callback, so it holds a handle that turns null with the
  // component. The focus callback may capture this because OnDestroy disconnects it.
  const Engine::Handle<DailyManager> self(this);
  RdmSdkManager::OnRdmOpen([self] {
    if (DailyManager* manager = self.Get()) manager->ShowDailyReward();
  });
  _focusChanged = Engine::AppFocus::Current().Changed().Connect([this](bool hasFocus) {
    if (hasFocus) ShowDailyReward();
  });
}

void DailyManager::Update() {
  RefreshToday();
  if (!_canCheckSign || !_calendar.IsTodayKnown()) return;
  // Cleared before the panel is looked up, so a missing panel is logged once per occasion, not
  // every frame.
  _canCheckSign = false;
  if (_calendar.UpdateDailyState()) return;
  auto* panels = UIManager::TryInstance();
  auto* panel = panels != nullptr ? dynamic_cast<DailyRewardPanel*>(panels->FindPanel(
                                        Qorvin::Type::Of<DailyRewardPanel>().FullName()))
                                  : nullptr;
  if (panel == nullptr) {
    Engine::Log::Error("DailyManager: no DailyRewardPanel in the scene to show the sign-in calendar");
    return;
  }
  panel->Show({std::any(Engine::Handle<DailyManager>(this))});
}

void DailyManager::OnDestroy() {
  _focusChanged.Disconnect();
  // A manager that woke later may have taken over _instance and must keep it.
  if (_instance == this) _instance = nullptr;
}

void DailyManager::RefreshToday() {
  const std::optional<std::string> today = TodayText::FromTimeService();
  if (!today || *today == _calendar.Today()) return;
  // Read before SetToday, after which today is known in any case. The first date learnt gives
  // false, a later change such as midnight gives true.
  const bool dayTurned = _calendar.IsTodayKnown();
  if (!_calendar.SetToday(*today)) return;
  TodayText::LogToday(*today);
  _calendar.UpdateDailyState();
  // A new day while the app runs, or one the clock learns only after the focus gain that asked
  // (its resynchronisation answers later), is an occasion too, though never the install's first.
  if (dayTurned && RdmSdkManager::IsFxOpen() && Engine::Prefs::GetInt(TryToShowDailyTimesKey, 0) >= 1) {
    _canCheckSign = true;
  }
}

}  // namespace Nubo
