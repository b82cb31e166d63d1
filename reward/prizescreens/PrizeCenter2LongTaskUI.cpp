/*
 * Shows one long task and claims it in two stages: the click checks the task and asks for a video,
 * and Claim runs from the video's callback. UpdateInfo has to come first, since it finds the task
 * and stores the reward in _result; neither stage does anything without them. Claim pays that
 * stored reward, then calls UpdateInfo to show the claimed state.
 */
#include "reward/prizescreens/PrizeCenter2LongTaskUI.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <stdexcept>
#include <string>

void PrizeCenter2LongTaskUI::Awake() {
  if (Engine::Button* button = claimBtn.Get()) _claimClick = button->OnClick().Connect([this] { OnClaimBtnClick(); });
}

// _task is a bare pointer, so it counts only while _taskOwner still resolves; after that the next
// UpdateInfo looks the task up again.
RdmTask* PrizeCenter2LongTaskUI::Task() const { return _taskOwner.Get() != nullptr ? _task : nullptr; }

void PrizeCenter2LongTaskUI::UpdateInfo() {
  if (Task() == nullptr) {
    RdmTaskManager* manager = RdmTaskManager::Instance();
    if (manager == nullptr) {
      Engine::Log::Error("PrizeCenter2LongTaskUI: no task manager; the achievement \"" + taskConfig.id + "\" is empty");
      return;
    }
    try {
      // An unknown id throws before either member is assigned, so Task() stays null and the next
      // update tries again.
      _task = &RdmTaskManager::GetTask(taskConfig.id);
      _taskOwner = Engine::Handle<RdmTaskManager>(manager);
    } catch (const std::out_of_range& error) {
      Engine::Log::Error("PrizeCenter2LongTaskUI: " + std::string(error.what()));
      return;
    }
  }
  RdmTask& task = *_task;
  _result = RdmSdkManager::GetCanShowResult(taskConfig.currencyName, taskConfig.eventName);
  if (Engine::Text* value = valueText.Get()) {
    value->SetText(_result->canShow ? "X" + CurrencyManager::CovertToDisplayString(_result->value) : std::string());
  }
  if (Engine::Text* des = taskDesText.Get()) des->SetText(task.Description());
  if (Engine::Text* progress = progressFillText.Get()) progress->SetText(task.ProgressDesText());
  if (Engine::Image* fill = progressFillImage.Get()) fill->SetFillAmount(task.ProgressPercent());
  Engine::Button* button = claimBtn.Get();
  Engine::Text* label = claimBtnText.Get();
  if (task.isClaimed) {
    if (button != nullptr) button->SetInteractable(false);
    if (label != nullptr) label->SetText(ClaimedString);
    return;
  }
  if (label != nullptr) label->SetText(ClaimString);
  // A completed task whose reward was refused keeps its button off, matching the test in
  // OnClaimBtnClick.
  if (button != nullptr) button->SetInteractable(task.IsCompleted() && _result->canShow);
}

void PrizeCenter2LongTaskUI::OnClaimBtnClick() {
  RdmTask* task = Task();
  if (task == nullptr || task->isClaimed || !task->IsCompleted() || !_result || !_result->canShow) return;
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  if (ads == nullptr) {
    Engine::Log::Warning("PrizeCenter2LongTaskUI: no ads facade in the scene, no video to claim with");
    return;
  }
  // The item may be gone when the video pays out, so the callback goes through a handle.
  const Engine::Handle<Engine::Component> self = Self();
  ads->ShowRewardVideo(PlovexNS::RdmSdkAdvertisement::Placement, [self] {
    if (auto* item = dynamic_cast<PrizeCenter2LongTaskUI*>(self.Get())) item->Claim();
  });
}

void PrizeCenter2LongTaskUI::Claim() {
  RdmTask* task = Task();
  // A second video reward for one claim pays nothing.
  if (task == nullptr || task->isClaimed || !_result || !_result->canShow) return;
  // Pays before UpdateInfo below, which overwrites _result with a new answer.
  CurrencyCollectManager::GetRdmCurrencyWithRisingTween(taskConfig.currencyName, *_result, {0.f, 0.f},
                                                        "+" + CurrencyManager::CovertToDisplayString(_result->value),
                                                        RisingSpeed);
  // Marked before the save, so that the saved tasks include the claim.
  task->SetToClaimed();
  _taskOwner->SaveTask();
  UpdateInfo();
}
