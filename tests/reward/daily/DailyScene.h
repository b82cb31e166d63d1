// The sign-in calendars in the game scene's setup, for tests: a game-like background, and a panel
// canvas with the panel manager holding the balance bar and coin overlay of
// reward/currency/SceneFragment.md, the two calendar panels of reward/daily/SceneFragment.md, a
// stand-in puzzle icon for the prize calendar's coins and the reward popups of USD and GIFT (the
// shipped templates with the art the data build drew); the calendars' managers of the fragment;
// the currencies and the collect flow; the redeem module's component crediting into a preferences
// store in the test's folder; the redeem facade with scripted answers (open unless told, answering
// per occasion); the reward clock against a time endpoint of the test (failing until the test sets
// an answer); the shipped task manager; and the ads facade over the ad network stand-in, whose
// videos stay up until the test ends them. Frames are 1/60 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "reward/daily/DailyManager.h"
#include "reward/daily/DailyRewardPanel.h"
#include "reward/daily/PrizeCenterDailyManager.h"
#include "reward/daily/PrizeCenterDailyRewardPanel.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/redeem/CanShowResult.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/support/RewardAdsScene.h"
#include "tests/reward/time/TimeServer.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace DailyTests {

class ScriptedAnswers final : public RdmSdkManager::Source {
 public:
  RdmNS::RdmStatus status = RdmNS::RdmStatus::RDM_OPEN;
  std::map<std::string, RdmNS::CanShowResult> byEvent;

  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess, RdmNS::OpenRdmFail) override {}
  RdmNS::RdmStatus Status() const override { return status; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override;
};

// An answer that may be paid: `value` of the currency, offered directly.
RdmNS::CanShowResult Offer(CurrencyName currency, float value);

class DailyScene : public RewardTesting::RewardAdsScene {
 protected:
  using Clock = std::chrono::system_clock;

  void SetUp() override;
  void TearDown() override;

  // The time endpoint answers this instant from now on.
  void AnswerTime(Clock::time_point now);
  // Frames until both calendars know today (false after the guard).
  bool WaitForToday();
  // The local date of an instant, as the calendars write it.
  static std::string DateOf(Clock::time_point time);
  // The app goes to the background and comes back, as the window's focus events do.
  void FocusCycle();

  static Nubo::DailyManager& Main();
  static Nubo::PrizeCenterDailyManager& PrizeCenter();
  static DailyRewardPanel& MainPanel();
  static PrizeCenterDailyRewardPanel& PrizeCenterPanel();
  static Engine::GameObject& Child(Nubo::UIPanel& panel, const std::string& path);
  static Engine::GameObject& PuzzleTarget();
  static float Cash(CurrencyName currency);
  static bool PopupShown(CurrencyName currency);

  // 2026-03-14 12:00:00 UTC.
  static inline const Clock::time_point Noon = std::chrono::sys_days{std::chrono::year(2026) / 3 / 14} + std::chrono::hours(12);

  ScriptedAnswers* answers = nullptr;
  RewardTimeTests::TimeServer timeServer;

 private:
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace DailyTests
