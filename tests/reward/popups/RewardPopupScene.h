// The game scene's reward popups for tests: the three shipped popup templates (with the art the
// data build drew) under a panel root that carries the panel manager and the reusable panel
// manager, the interstitial notice beside them, a game-like background behind, the currency
// configurations, the redeem module's component crediting into a preferences store in the
// test's folder, the redeem facade with scripted decisions (open, answering `decisions.next`),
// and the ads facade over the ad network stand-in, whose videos stay up until the test
// finishes or closes them. Frames are 1/60 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/CanShowResult.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/support/RewardAdsScene.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace RewardPopupTests {

class ScriptedDecisions final : public RdmSdkManager::Source {
 public:
  RdmNS::CanShowResult next;

  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess, RdmNS::OpenRdmFail) override {}
  RdmNS::RdmStatus Status() const override { return RdmNS::RdmStatus::RDM_OPEN; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string&, const std::string&) override { return next; }
};

RdmNS::CanShowResult Decision(CurrencyName currency, RdmNS::PickCondition pick, float value);

class RewardPopupScene : public RewardTesting::RewardAdsScene {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Asks the facade for a reward with the scripted decision; counts the popup's hides in `hides`.
  bool Offer(CurrencyName currency, RdmEventName eventName, RdmNS::PickCondition pick, float value);
  static RdmCollectRewardPanel& Popup(CurrencyName currency);
  static Engine::GameObject& Child(CurrencyName currency, const std::string& path);
  static float Cash(CurrencyName currency);

  ScriptedDecisions* decisions = nullptr;
  Engine::Handle<PlovexNS::RdmSdkAdvertisement> ads;
  int hides = 0;

 private:
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace RewardPopupTests
