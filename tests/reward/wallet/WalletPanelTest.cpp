// The wallet screen itself: its cards and their stable names, the balance it shows, and the
// notices it steps aside for, keeping its hide callback for the player's own close.
#include "tests/reward/wallet/WalletScene.h"

#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReusePanelManager.h"

#include <gtest/gtest.h>

#include <string>

namespace WalletTests {
namespace {

using WalletPanelTest = WalletScene;

TEST_F(WalletPanelTest, EachItemGetsANamedCardUnderTheCardLayoutMadeOnceAndRefreshedOnLaterShows) {
  SetCash(USD, 12.3f);
  RdmWalletDetailPanel& wallet = OpenWallet(USD);
  EXPECT_EQ(wallet.PaypalPointAmountText()->GetText(), "$12.30");
  // This reference is used again after the wallet is closed and reopened, which relies on hiding
  // keeping the objects.
  Engine::GameObject& layout = wallet.RedeemCardLayoutImg()->GetGameObject();
  ASSERT_EQ(layout.ChildCount(), 3u);
  const char* values[] = {"$10", "$50", "$100"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Engine::GameObject& card = *layout.GetChild(i);
    EXPECT_EQ(card.Name(), "RedeemCard_" + std::to_string(i));
    // The lookup by index and the order under the layout must lead to the same widget.
    EXPECT_EQ(card.GetComponent<RedeemCardUI>(), &Card(USD, static_cast<int>(i)));
    ASSERT_NE(card.FindChild("RedeemBtn"), nullptr);
    EXPECT_EQ(card.FindChild("RedeemBtn")->Parent(), &card);
    EXPECT_EQ(card.FindChild("CashText")->GetComponent<Engine::Text>()->GetText(), values[i]);
  }
  auto live = [&](int index) {
    return Child(Card(USD, index).GetGameObject(), "RedeemBtn").GetComponent<Engine::Button>()->IsInteractable();
  };
  // 12.30 covers the 10 card but not the 50 one.
  EXPECT_TRUE(live(0));
  EXPECT_FALSE(live(1));

  wallet.OnCloseBtnBtnClick();
  Seconds(0.6f);
  SetCash(USD, 55.f);
  EXPECT_EQ(wallet.PaypalPointAmountText()->GetText(), "$55") << "the amount follows the display balance while hidden too";
  OpenWallet(USD);
  // Still three children, so reopening added no second set. With 55 the second card turns live,
  // which shows the kept cards were refreshed, while 100 stays out of reach.
  EXPECT_EQ(layout.ChildCount(), 3u);
  EXPECT_TRUE(live(1));
  EXPECT_FALSE(live(2));
}

TEST_F(WalletPanelTest, TheNoticesHideTheWalletAndBringItBackWithItsHideCallbackForThePlayersClose) {
  struct Case {
    const char* button;
    const char* notice;
  };
  for (const Case& c : {Case{"Back/TopLayout/RulesBtn", "RedeemRulesPanel"},
                        Case{"Back/BottomLayout/CashOutBtn", "RedeemCashNotEnoughPanel"},
                        Case{"Back/BottomLayout/ExchangeBtn", "RedeemCashNotEnoughPanel"}}) {
    SCOPED_TRACE(c.button);
    // 500 would pay for every card, so a lack of cash cannot be what brings the notice up.
    SetCash(USD, 500.f);  // the notices come whatever the balance
    // The callback refers to this counter, which lives for one pass of the loop, so each pass
    // closes the wallet and waits for the call before it ends.
    int hides = 0;
    RdmWalletDetailPanel& wallet = Wallet(USD);
    wallet.Show({}).OnPanelHide([&](const std::any&) { ++hides; });
    Seconds(0.6f);
    Tap(Child(wallet.GetGameObject(), c.button));
    Seconds(0.6f);
    Nubo::UIPanel& notice = RdmReusePanelManager::GetPanel(c.notice, USD);
    EXPECT_TRUE(notice.isShowIng);
    EXPECT_FALSE(wallet.isShowIng);
    EXPECT_FALSE(wallet.GetGameObject().ActiveSelf());
    EXPECT_EQ(hides, 0) << "stepping aside for a notice is not the player's close";

    // The std::string makes this compare the text; two plain char pointers would be compared by
    // address. The rules notice closes by its CloseBtn, the other one by its OkBtn.
    Tap(Child(notice.GetGameObject(),
              c.button == std::string("Back/TopLayout/RulesBtn") ? "Back/CloseBtn" : "Back/OkBtn"));
    Seconds(0.6f);
    EXPECT_FALSE(notice.isShowIng);
    EXPECT_TRUE(wallet.isShowIng);
    EXPECT_TRUE(wallet.GetGameObject().ActiveSelf());
    // Coming back from the notice must not fire the callback either, and must not lose it.
    EXPECT_EQ(hides, 0);

    Tap(Child(wallet.GetGameObject(), "Back/TopLayout/CloseBtn"));
    EXPECT_EQ(hides, 0) << "the callback waits for the closing animation";
    Seconds(0.6f);
    // Exactly one call for the whole trip, made by the close button and not by the notice.
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(wallet.GetGameObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace WalletTests
