// An achievement of the single-prize center: a long task of the task manager (taskConfig.id,
// scene data), its description, progress text and bar, and its reward: "X" and the amount of the
// redeem facade's pop result for the task configuration's currency and occasion, asked anew at
// every update. A claimed task reads "Claimed" and cannot be claimed again; an open one can be
// claimed once completed and its reward was not refused (a refused reward shows no amount).
// Claiming shows a rewarded video through the ads facade (placement "wheel"); once it has paid
// out the reward rises as "+amount", the task is marked claimed and the tasks are saved. A task
// id the task manager does not know is logged and the item stays empty. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/tasks/RdmTask.h"
#include "reward/tasks/RdmTaskConfig.h"
#include "reward/tasks/RdmTaskManager.h"
#include "sdk/redeem/CanShowResult.h"

#include <optional>

class PrizeCenter2LongTaskUI : public Engine::Component {
 public:
  static constexpr const char* ClaimString = "Claim";
  static constexpr const char* ClaimedString = "Claimed";
  static constexpr float RisingSpeed = 20.f;

  RdmTaskConfig taskConfig;
  Engine::Handle<Engine::Text> valueText;
  Engine::Handle<Engine::Text> taskDesText;
  Engine::Handle<Engine::Image> progressFillImage;
  Engine::Handle<Engine::Text> progressFillText;
  Engine::Handle<Engine::Button> claimBtn;
  Engine::Handle<Engine::Text> claimBtnText;

  void UpdateInfo();
  void OnClaimBtnClick();

  // The live task, once found.
  RdmTask* Task() const;
  const std::optional<RdmNS::CanShowResult>& Result() const { return _result; }

 protected:
  void Awake() override;

 private:
  void Claim();

  RdmTask* _task = nullptr;
  // The manager that owns _task: a task is reached only while its manager lives.
  Engine::Handle<RdmTaskManager> _taskOwner;
  std::optional<RdmNS::CanShowResult> _result;
  Engine::Connection _claimClick;
};
