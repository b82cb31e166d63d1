// The entry strip on the game screen: its entries fitted to the screen's shape, the wallet
// entries with their balances, and the prize entry by the prize center's mode and redeemed state.
#include "tests/reward/wallet/WalletScene.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "reward/redeem/RdmSdkManager.h"

#include <gtest/gtest.h>

#include <string>

namespace WalletTests {
namespace {

using EntryStripTest = WalletScene;

RdmEntryCenterPanel& ShowStrip() { return RdmEntryCenterPanel::ShowPanel(); }

TEST_F(EntryStripTest, TheEntriesSit80UnitsLowerOnTallScreensAndAreSmallerOnSquatOnes) {
  struct Case {
    float width, height;
    float drop;
    float scale;
  };
  // Height / width: 1.78, 2.17, 1.33, 1.44 (not below), 2.0 (not above).
  for (const Case& c : {Case{1080, 1920, 0, 1}, Case{1080, 2340, 80, 1}, Case{1536, 2048, 0, 0.9f},
                        Case{1000, 1440, 0, 1}, Case{1000, 2000, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    screen = {c.width, c.height};
    StartApp();
    RdmEntryCenterPanel& strip = ShowStrip();
    Frames(1);
    ASSERT_EQ(strip.entryButtons.size(), 4u);
    for (const auto& entry : strip.entryButtons) {
      ASSERT_NE(entry.Get(), nullptr);
      EXPECT_FLOAT_EQ(entry->AnchoredPosition().y, -414.f - c.drop) << entry->GetGameObject().Name();
      EXPECT_FLOAT_EQ(entry->GetGameObject().LocalScale().x, c.scale);
    }
  }
}

TEST_F(EntryStripTest, TheWalletEntriesShowTheirBalancesAndOpenTheirWallets) {
  SetCash(CurrencyName::USD, 3.5f);
  SetCash(CurrencyName::Amazon, 12.f);
  RdmEntryCenterPanel& strip = ShowStrip();
  Frames(1);
  EXPECT_EQ(strip.PayPalBalanceText()->GetText(), "$3.50");
  EXPECT_EQ(strip.AmazonBalanceText()->GetText(), "$12");
  SetCash(CurrencyName::USD, 4.f);
  EXPECT_EQ(strip.PayPalBalanceText()->GetText(), "$4");

  for (const auto& [entry, currency] :
       {std::pair{"PayPalCardEntryBtn", CurrencyName::USD}, std::pair{"AmazonCardEntryBtn", CurrencyName::Amazon}}) {
    SCOPED_TRACE(entry);
    Tap(Child(strip.GetGameObject(), entry));
    Seconds(0.6f);
    EXPECT_TRUE(Wallet(currency).isShowIng);
    Wallet(currency).OnCloseBtnBtnClick();
    Seconds(0.6f);
  }
}

TEST_F(EntryStripTest, ThePrizeEntryFollowsThePrizeModeAndGoesOnceTheSinglePrizeIsRedeemed) {
  int mode = 3;
  RdmEntryCenterPanel::SetPrizeModeSource([&] { return mode; });
  RdmEntryCenterPanel& strip = ShowStrip();
  Frames(1);
  EXPECT_FALSE(strip.PrizePuzzleCountText()->GetGameObject().ActiveSelf()) << "mode 3 has no puzzle count";
  EXPECT_TRUE(strip.PrizeEntryBtnBtn->GetGameObject().ActiveSelf());

  // The prize screens are not in this scene: each mode names its screen and nothing opens.
  for (const auto& [prizeMode, screen] :
       {std::pair{1, "PrizeCenterPanel"}, std::pair{2, "PrizeCenter2Panel"}, std::pair{3, "GiftDetailPanel"}}) {
    mode = prizeMode;
    Engine::Log::ClearRecent();
    strip.PrizeEntryBtnBtn->Press();
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, std::string("no ") + screen + " in the scene"))
        << prizeMode;
  }
  mode = 4;
  Engine::Log::ClearRecent();
  strip.PrizeEntryBtnBtn->Press();
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "prize mode 4 opens no prize screen"));

  strip.HidePrizeEntryBtn();
  EXPECT_FALSE(strip.PrizeEntryBtnBtn->GetGameObject().ActiveSelf());

  // A redeemed single prize hides the entry from the strip's first frame on.
  Engine::Prefs::SetInt(RdmEntryCenterPanel::SinglePrizeRedeemStatePrefKey, 1);
  mode = 1;
  StartApp();
  RdmEntryCenterPanel& again = ShowStrip();
  Frames(1);
  EXPECT_FALSE(again.PrizeEntryBtnBtn->GetGameObject().ActiveSelf());
  EXPECT_TRUE(again.PrizePuzzleCountText()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace WalletTests
