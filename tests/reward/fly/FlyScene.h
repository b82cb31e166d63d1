// The flying reward in a game-like scene for tests: the panel canvas with the balance bar, the
// flyer and choose-four panel of reward/fly/SceneFragment.md, the three reward popups under the
// reusable panel manager and the coin overlay last (reward/currency/SceneFragment.md), the
// currency and collect managers, the fragment's FlyRewardManager, the redeem module's component
// crediting into a preferences store in the test's folder, the redeem facade answering from a
// table (open unless told otherwise) and the ads facade over the ad network stand-in, whose videos
// stay up until the test ends them. Assets are the built art and the checked-in templates.
// Frames are 1/60 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/fly/ChooseFourRewardPanel.h"
#include "reward/fly/FlyRewardManager.h"
#include "reward/fly/RdmFlyPanel.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/CanShowResult.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/support/RewardAdsScene.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace FlyTests {

// Answers by (currency, occasion); anything else is refused as the module refuses an unknown
// occasion. Counts the questions.
class TableDecisions final : public RdmSdkManager::Source {
 public:
  std::map<std::pair<std::string, std::string>, RdmNS::CanShowResult> answers;
  RdmNS::RdmStatus status = RdmNS::RdmStatus::RDM_OPEN;
  int asked = 0;

  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess, RdmNS::OpenRdmFail) override {}
  RdmNS::RdmStatus Status() const override { return status; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override;
};

RdmNS::CanShowResult Answer(CurrencyName currency, float value, RdmNS::PickCondition pick = RdmNS::PickCondition::direct);

class FlyScene : public RewardTesting::RewardAdsScene {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the fragment's four definitions with these amounts (in definition order).
  void AnswerDefinitions(const std::vector<std::pair<CurrencyName, float>>& amounts);
  // A reward popup through the facade, as the game's occasions open one.
  bool OfferPopup(CurrencyName currency, float value);

  static FlyRewardManager& Manager() { return *FlyRewardManager::Instance(); }
  static RdmFlyPanel& Flyer();
  static ChooseFourRewardPanel& Cards();
  static ChooseFourRewardBtnUI& Card(std::size_t index);
  static RdmCollectRewardPanel& Popup(CurrencyName currency);
  static float Cash(CurrencyName currency);

  // Scaled seconds since the fixture set the count to 0.
  double SinceStart() const;
  // Runs 1/60 s frames (or frames of `step`) for about this long.
  void Run(float seconds, float step = 0.f);
  // Runs frames of `step` until the flyer shows, at most `seconds`; whether it did.
  bool RunUntilFlyer(float seconds, float step);
  // Opens the choose-four panel by tapping the flyer and runs until its cards take taps.
  void OpenCards();

  TableDecisions* decisions = nullptr;
  Engine::Handle<PlovexNS::RdmSdkAdvertisement> ads;

 private:
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
  double _start = 0.0;
};

}  // namespace FlyTests
