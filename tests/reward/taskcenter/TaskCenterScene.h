// The task center in the game scene's setup, for tests: a game-like background, and a panel
// canvas with the panel manager holding the balance bar and the coin overlay of
// reward/currency/SceneFragment.md and the task center of reward/taskcenter/SceneFragment.md
// (the shipped templates with the art the data build drew); the currency configurations and the
// collect flow; the redeem module's component crediting into a preferences store in the test's
// folder; the redeem facade with scripted answers (open, answering per occasion, else
// `defaultAnswer`); the ads facade over the ad network stand-in, whose videos stay up until the
// test ends them; and a task manager made from the test's scene data. The device clock reads
// `device`. Frames are 1/60 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/taskcenter/DailyTaskUI.h"
#include "reward/taskcenter/TaskCenterPanel.h"
#include "reward/tasks/RdmTaskManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/CanShowResult.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/support/RewardAdsScene.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TaskCenterTests {

class ScriptedAnswers final : public RdmSdkManager::Source {
 public:
  RdmNS::CanShowResult defaultAnswer;
  std::map<std::string, RdmNS::CanShowResult> byEvent;
  int asked = 0;

  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess, RdmNS::OpenRdmFail) override {}
  RdmNS::RdmStatus Status() const override { return RdmNS::RdmStatus::RDM_OPEN; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override;
};

// An answer that may be paid: `value` of the currency, offered directly.
RdmNS::CanShowResult Offer(CurrencyName currency, float value);

// A task configuration of the scene data; currency and occasion by their names.
nlohmann::json TaskConfig(const std::string& id, const std::string& type, int target, const std::string& currency,
                          const std::string& eventName, const std::string& affiliation = "DailyTask");

class TaskCenterScene : public RewardTesting::RewardAdsScene {
 protected:
  using Clock = std::chrono::system_clock;

  void SetUp() override;
  void TearDown() override;

  // Makes the task manager from these fields (taskConfigs, taskGroupConfigs, dailyTaskCount) as
  // the game scene's template would.
  RdmTaskManager& StartTasks(const nlohmann::json& fields);
  static TaskCenterPanel& Panel();
  // Shows the task center and lets its opening animation end.
  TaskCenterPanel& Open();
  // The daily row showing the task of that id (null when none does).
  static DailyTaskUI* RowOf(const std::string& taskId);
  static float Cash(CurrencyName currency);

  ScriptedAnswers* answers = nullptr;
  Clock::time_point device;

 private:
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace TaskCenterTests
