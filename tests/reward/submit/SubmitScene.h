// The submission screens in a headless world as the game scene holds them: the shipped templates
// (with the art the data build drew) under a panel root carrying the panel manager, the notices
// of the three currencies under the reusable panel manager, a game-like background behind; the
// currency configurations, the account and address manager, and the redeem module opened against
// the embedded stand-in redeem service, on a real preferences store (TaskFixture). Frames are
// 1/60 s. The stand-in here accepts a cash-out whatever the item's conditions, so a submission's
// outcome turns on the balance and the payout details alone.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "reward/common/CurrencyName.h"
#include "reward/submit/RedeemCashNotEnoughPanel.h"
#include "reward/submit/RedeemRulesPanel.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "sdk/redeem/RdmConfig.h"
#include "tests/reward/support/LooseRewardAssets.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace SubmitTests {

class SubmitScene : public RewardTaskTests::TaskFixture {
 protected:
  static constexpr float Frame = 1.f / 60.f;

  void SetUp() override;
  void TearDown() override;

  // Runs 1/60 s frames for about this long.
  void Run(float seconds);
  // A press and release at the object's centre, as a finger would.
  void Tap(Engine::GameObject& object);
  // Taps the field and types the text, one piece as a keyboard hands it over.
  void TypeInto(Engine::InputField& field, const std::string& text);
  // Taps the field and deletes what it holds.
  void Clear(Engine::InputField& field);

  static SubmitAccountInfoPanel& AccountForm() { return SubmitAccountInfoPanel::Panel(); }
  static SubmitAddressInfoPanel& AddressForm() { return SubmitAddressInfoPanel::Panel(); }
  static SubmitResultPanel& ResultBox() { return SubmitResultPanel::Panel(); }
  static float Cash(CurrencyName currency);
  static void Credit(CurrencyName currency, float value);
  static const RdmNS::RdmItem& Item(CurrencyName currency, std::size_t index);

  // The account form opened for the currency, its hide arguments collected in `accountHides`.
  SubmitAccountInfoPanel& ShowAccountForm(CurrencyName currency);
  // What the card detail screen does with the account form: on an account, store it and submit
  // the item; the answer opens the result box (success with the server's timestamp as the id,
  // after the displayed balance followed the true one; failure with SubmitFailed).
  void OpenCashOut(CurrencyName currency, const RdmNS::RdmItem& item);
  // Frames until the submission started by OpenCashOut was answered.
  bool WaitForAnswer();

  std::vector<std::any> accountHides;
  std::optional<std::string> answeredId;
  std::optional<std::string> failure;
  int answers = 0;

 private:
  std::optional<RewardTesting::LooseRewardAssets> _assets;
};

}  // namespace SubmitTests
