// The prize screens in a headless world laid out as the game scene holds them: the shipped
// templates (with the art the data build drew) under a panel root carrying the panel manager,
// after the entry strip and before the address form, the result box and the coin overlay; the
// currency configurations, the collect flow, the server clock, the shipped task and redeem (address)
// managers, a prize center of eight test prizes and the prize center calendar; the redeem module opened against
// the embedded stand-in redeem service with a configuration of the test's (the GIFT card needs
// 10 pieces, one active day and two reward ads), and the ads facade over the ad network
// stand-in, whose videos stay up until the test ends them. A real preferences store in the
// test's folder. Frames are 1/60 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/common/CurrencyName.h"
#include "services/redeem/RedeemService.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/support/RewardAdsScene.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace PrizeScreenTests {

using nlohmann::json;

// The test's prizes in list order: name (also the name of its built pictures), currency,
// occasion. "Laptop" is paid under an occasion the GIFT rules refuse.
struct TestPrize {
  const char* name;
  const char* currency;
  const char* event;
};
inline const std::vector<TestPrize>& TestPrizes() {
  static const std::vector<TestPrize> prizes = {
      {"Headphones", "GIFT", "iPhoneRv"}, {"Watch", "GIFT", "iPhoneRv"},  {"Phone", "GIFT", "iPhoneRv"},
      {"Speaker", "GIFT", "iPhoneRv"}, {"Camera", "GIFT", "iPhoneRv"}, {"Tablet", "GIFT", "iPhoneRv"},
      {"Console", "GIFT", "iPhoneRv"}, {"Laptop", "GIFT", "FreePP"}};
  return prizes;
}

class PrizeScene : public RewardTesting::RewardAdsScene {
 protected:
  static constexpr float Frame = 1.f / 60.f;
  static constexpr float GiftTarget = 10.f;

  void SetUp() override;
  void TearDown() override;

  // The stand-in's shipped configuration with the test's GIFT card first.
  static json RedeemConfig();
  // The screen in pixels, set before SetUp (a squat tablet: {1536, 2048}).
  Engine::Vector2 screenSize{1080.f, 1920.f};

  // The object at the path below the panel root's child (a panel) of that name.
  static Engine::GameObject& Find(const std::string& path);
  static bool Shown(const std::string& path);

  static float Cash(CurrencyName currency);
  // Sets the redeem module's balance (and the displayed one) to exactly value.
  static void SetCash(CurrencyName currency, float value);

  // Fills in the address form and submits it.
  void SubmitAddress();

 private:
  std::optional<Services::RedeemService> _service;
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace PrizeScreenTests
