// The prize center's model in a headless world as the game scene holds it: the prize center
// manager of reward/prize/SceneFragment.md (the shipped template and prize data assets, with the
// art the data build drew), the address form and the result box under a panel root, the
// currencies, and the redeem module opened against the embedded stand-in redeem service (its
// shipped configuration: GIFT's first item needs 30 pieces) on a real preferences store
// (TaskFixture). Frames are 1/60 s.
#pragma once

#include "reward/common/CurrencyName.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <optional>
#include <string>

namespace PrizeTests {

class PrizeScene : public RewardTaskTests::TaskFixture {
 protected:
  static constexpr float Frame = 1.f / 60.f;

  void SetUp() override;
  void TearDown() override;

  void Run(float seconds);
  static PrizeCenterManager& Manager();
  static SubmitAddressInfoPanel& AddressForm() { return SubmitAddressInfoPanel::Panel(); }
  static SubmitResultPanel& ResultBox() { return SubmitResultPanel::Panel(); }
  // Sets the redeem module's balance of the currency to value.
  static void SetBalance(CurrencyName currency, float value);

 private:
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace PrizeTests
