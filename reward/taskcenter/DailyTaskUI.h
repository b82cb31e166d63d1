// One row of the task center's daily tab: a daily task's icon, description, progress bar and
// "(3/5)" text, the reward the redeem module offers for it now and the claim button. The row is
// in progress (Claim, not interactable), complete (Claim, interactable) or claimed (Claimed, not
// interactable). An answer that names no currency of the game or pays nothing shows no amount
// and cannot be claimed. Claiming plays the task's rewarded video; its reward marks the task
// claimed, pays the offer with flying coins and saves the tasks, once however often it arrives.
// Between refreshes the row follows its task's progress by itself (a claim's video counts for
// the other video tasks). The task belongs to the task manager; the row lets go of it when the
// manager is gone. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"
#include "reward/tasks/RdmTask.h"
#include "reward/tasks/RdmTaskManager.h"
#include "sdk/redeem/CanShowResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DailyTaskUI : public Engine::Component {
 public:
  static constexpr const char* ClaimString = "Claim";
  static constexpr const char* ClaimedString = "Claimed";

  // Scene data (the row template).
  Engine::Handle<Engine::Text> taskDes;
  Engine::Handle<Engine::Image> taskIcon;
  Engine::Handle<Engine::Image> progressFill;
  Engine::Handle<Engine::Text> progressText;
  Engine::Handle<Engine::Text> rewardText;
  // The offer's coin beside the amount; hidden with the amount.
  Engine::Handle<Engine::Image> rewardIcon;
  Engine::Handle<Engine::Button> claimBtn;
  Engine::Handle<Engine::Text> claimBtnText;
  // The icon of each task type, by its number; a type without one keeps the current picture.
  std::vector<std::shared_ptr<const Engine::Texture>> typeIcons;

  // Binds the task (of the live task manager), asks the redeem module for its reward and shows
  // both.
  DailyTaskUI& UpdateInfo(RdmTask& task);
  void OnClaimBtnClick();

  // The bound task while its manager lives, else null.
  RdmTask* Task() const;
  // The module's answer of the last refresh.
  const RdmNS::CanShowResult& Offered() const { return _result; }
  // Whether the answer can be paid: it names a currency of the game and a positive amount.
  bool IsPayable() const { return _rewardCurrency.has_value(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowProgress(RdmTask& task);
  void ShowReward();

  RdmTask* _rdmTask = nullptr;
  Engine::Handle<RdmTaskManager> _taskOwner;
  RdmNS::CanShowResult _result;
  std::optional<CurrencyName> _rewardCurrency;
  // What the row shows, so a change of the task is seen without rebuilding the texts.
  std::int32_t _shownCount = -1;
  bool _shownClaimed = false;
  bool _shownCompleted = false;
  Engine::Connection _claimClick;
};
