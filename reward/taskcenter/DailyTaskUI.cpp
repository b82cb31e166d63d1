/*
 * Binds a row to a task, shows its offer and runs its claim. UpdateInfo stores the task with a
 * handle to its manager and keeps the module's answer in _result; ShowReward then derives
 * _rewardCurrency, which ShowProgress needs to decide whether the button is live, so that order
 * matters. Update redraws only the progress part, when the task differs from the _shown fields. A
 * claim ends in the video's callback, by which time the row may be gone or bound to another task.
 */
#include "reward/taskcenter/DailyTaskUI.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include <stdexcept>
#include <string>

namespace {

void SetShown(Engine::Component* widget, bool shown) {
  if (widget != nullptr) widget->GetGameObject().SetActive(shown);
}

}  // namespace

void DailyTaskUI::Awake() {
  if (Engine::Button* button = claimBtn.Get()) _claimClick = button->OnClick().Connect([this] { OnClaimBtnClick(); });
}

// The raw pointer cannot tell whether its task still exists, so the handle to the manager that
// owns the task answers for it.
RdmTask* DailyTaskUI::Task() const { return _taskOwner.Get() != nullptr ? _rdmTask : nullptr; }

DailyTaskUI& DailyTaskUI::UpdateInfo(RdmTask& task) {
  _rdmTask = &task;
  _taskOwner = Engine::Handle<RdmTaskManager>(RdmTaskManager::Instance());
  if (Engine::Text* des = taskDes.Get()) des->SetText(task.Description());
  const auto type = static_cast<std::size_t>(task.type);
  if (Engine::Image* icon = taskIcon.Get(); icon != nullptr && type < typeIcons.size() && typeIcons[type]) {
    icon->SetSprite(typeIcons[type]);
  }
  // A new answer at every refresh: the module decides the amount now.
  _result = RdmSdkManager::GetCanShowResult(task.currencyName, task.eventName);
  ShowReward();
  ShowProgress(task);
  return *this;
}

void DailyTaskUI::ShowReward() {
  // Cleared first, so an answer without currency or amount, or a name that fails to convert,
  // leaves no currency behind from the previous refresh.
  _rewardCurrency.reset();
  if (_result.currency && _result.value > 0.f) {
    try {
      _rewardCurrency = RdmSolutionExtend::ToEnumType<CurrencyName>(*_result.currency);
    } catch (const std::invalid_argument& error) {
      Engine::Log::Warning("DailyTaskUI: the reward of a daily task cannot be paid: " + std::string(error.what()));
    }
  }
  if (Engine::Text* reward = rewardText.Get()) {
    reward->SetText(_rewardCurrency ? "$" + CurrencyManager::CovertToDisplayString(_result.value) : std::string());
    SetShown(reward, _rewardCurrency.has_value());
  }
  Engine::Image* icon = rewardIcon.Get();
  if (icon == nullptr) return;
  std::shared_ptr<const Engine::Texture> coin;
  if (_rewardCurrency && CurrencyManager::Instance() != nullptr) {
    try {
      coin = CurrencyManager::GetCurrencyConfig(*_rewardCurrency).collectSprite;
    } catch (const std::out_of_range&) {
      // A currency without a configuration shows its amount alone.
    }
  }
  icon->SetSprite(coin);
  SetShown(icon, coin != nullptr);
}

void DailyTaskUI::ShowProgress(RdmTask& task) {
  // Asked first because the call can also update currentCount, which the code below records for
  // Update to compare.
  const bool completed = task.IsCompleted();
  if (Engine::Image* fill = progressFill.Get()) fill->SetFillAmount(task.ProgressPercent());
  if (Engine::Text* progress = progressText.Get()) progress->SetText(task.ProgressDesText());
  // A task at 5 of 5 whose offer cannot be paid still keeps the button off.
  const bool claimable = !task.isClaimed && completed && _rewardCurrency.has_value();
  if (Engine::Button* button = claimBtn.Get()) button->SetInteractable(claimable);
  if (Engine::Text* label = claimBtnText.Get()) label->SetText(task.isClaimed ? ClaimedString : ClaimString);
  _shownCount = task.currentCount;
  _shownClaimed = task.isClaimed;
  _shownCompleted = completed;
}

void DailyTaskUI::Update() {
  RdmTask* task = Task();
  if (task == nullptr) return;
  // IsCompleted reads the module's counters into the count of day and level tasks first.
  const bool completed = task->IsCompleted();
  if (task->currentCount != _shownCount || task->isClaimed != _shownClaimed || completed != _shownCompleted) {
    ShowProgress(*task);
  }
}

void DailyTaskUI::OnClaimBtnClick() {
  RdmTask* task = Task();
  // The conditions are tested again at the click, since the task may have changed after the button
  // was last drawn.
  if (task == nullptr || task->isClaimed || !task->IsCompleted() || !_rewardCurrency) return;
  // The callback gets handles and copies instead of this, because it can run after the row is
  // destroyed or refreshed with another offer. The task pointer is used there only after the owner
  // handle resolves.
  const Engine::Handle<Engine::Component> self = Self();
  const Engine::Handle<RdmTaskManager> owner = _taskOwner;
  const CurrencyName currency = *_rewardCurrency;
  const RdmNS::CanShowResult offer = _result;
  RdmSdkManager::TryToShowRewardVideo(task->eventName, [self, owner, task, currency, offer] {
    RdmTaskManager* tasks = owner.Get();
    // One payment per claim, however many rewards arrive.
    if (tasks == nullptr || task->isClaimed) return;
    // Marked before paying so that a repeated reward stops at the test above, and saved last so
    // that the stored task includes the claim.
    task->SetToClaimed();
    CurrencyCollectManager::GetRdmCurrencyWithTween(currency, offer);
    tasks->SaveTask();
    // The row is redrawn only if it still shows this task; after a rebind it belongs to another
    // one.
    if (auto* row = dynamic_cast<DailyTaskUI*>(self.Get()); row != nullptr && row->Task() == task) row->UpdateInfo(*task);
  });
}
