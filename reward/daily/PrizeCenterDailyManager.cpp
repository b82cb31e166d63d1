/*
 * Feeds the time service's date into a seven-day calendar and links that calendar to the panel
 * showing it. RefreshToday runs in Awake and in each Update, so the calendar learns today when the
 * clock first answers and again when the date turns. SignIn pays through the collect flow and then
 * records the day.
 */
#include "reward/daily/PrizeCenterDailyManager.h"

#include "platform/log/Log.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/daily/PrizeCenterDailyRewardPanel.h"
#include "reward/daily/TodayText.h"
#include "reward/redeem/RdmSdkManager.h"
#include "ui/panels/UIManager.h"

#include <utility>

namespace Nubo {

namespace {

PrizeCenterDailyRewardPanel* FindPanel() {
  const auto* panels = UIManager::TryInstance();
  if (panels == nullptr) return nullptr;
  // The cast also gives null when the panel found under that name is of another type, so callers
  // have one null case to handle.
  return dynamic_cast<PrizeCenterDailyRewardPanel*>(
      panels->FindPanel(Qorvin::Type::Of<PrizeCenterDailyRewardPanel>().FullName()));
}

}  // namespace

PrizeCenterDailyManager* PrizeCenterDailyManager::Instance() { return _instance; }

void PrizeCenterDailyManager::SignIn(Engine::GameObject* collectTarget, CurrencyName currencyName,
                                     RdmEventName eventName) {
  // Checked before paying, because RecordSignIn's own refusal would come after the payout.
  if (!_calendar.CanSignIn()) {
    Engine::Log::Warning(_calendar.IsTodayKnown() ? "PrizeCenterDailyManager: today is signed already"
                                                  : "PrizeCenterDailyManager: today is not known yet, no sign-in");
    return;
  }
  const RdmNS::CanShowResult result = RdmSdkManager::GetCanShowResult(currencyName, eventName);
  CurrencyCollectManager::GetRdmCurrencyWithTween(currencyName, result, std::nullopt, collectTarget);
  _calendar.RecordSignIn();
}

void PrizeCenterDailyManager::ShowPrizeCenterDailyPanel(Engine::Handle<Engine::GameObject> collectTarget,
                                                        Qorvin::QorvinAction<> onSignedIn) {
  _calendar.UpdateDailyState();
  PrizeCenterDailyRewardPanel* panel = FindPanel();
  if (panel == nullptr) {
    Engine::Log::Error("PrizeCenterDailyManager: no PrizeCenterDailyRewardPanel in the scene");
    return;
  }
  // Set before Show, so a sign-in made in this showing already has its target and callback.
  panel->SetSinglePrizeCenter(std::move(collectTarget), std::move(onSignedIn));
  panel->Show({});
}

void PrizeCenterDailyManager::HidePrizeCenterDailyPanel() {
  if (PrizeCenterDailyRewardPanel* panel = FindPanel(); panel != nullptr && panel->isShowIng) panel->Hide();
}

void PrizeCenterDailyManager::Awake() {
  _instance = this;
  RefreshToday();
  _calendar.UpdateDailyState();
}

void PrizeCenterDailyManager::Update() { RefreshToday(); }

void PrizeCenterDailyManager::OnDestroy() {
  // An instance that has since been replaced must not clear its successor's pointer.
  if (_instance == this) _instance = nullptr;
}

void PrizeCenterDailyManager::RefreshToday() {
  const std::optional<std::string> today = TodayText::FromTimeService();
  // Runs every frame; leaving on an unchanged date limits the rebuild and the log line to once per
  // new date.
  if (!today || *today == _calendar.Today()) return;
  if (!_calendar.SetToday(*today)) return;
  TodayText::LogToday(*today);
  _calendar.UpdateDailyState();
}

}  // namespace Nubo
