// The countdown path of a cash-out (Amazon here): the card's value comes off the balance at once
// and an order runs for three days on the server's clock; its videos deliver it, a passed
// deadline refunds it, and a restart picks it up where it was.
#include "tests/reward/wallet/WalletScene.h"

#include "platform/store/Prefs.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/RdmTimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace WalletTests {
namespace {

using namespace std::chrono_literals;

// Each helper looks the first Amazon card up again instead of keeping a reference, so the same
// calls work on the new widget after EndApp and StartApp.
class CountdownCardTest : public WalletScene {
 protected:
  RedeemCardUI& FirstCard() { return Card(Amazon, 0); }
  Engine::GameObject& RedeemBtn() { return Child(FirstCard().GetGameObject(), "RedeemBtn"); }
  // Asks for the state in the hierarchy, so a part of the card counts as shown only while its
  // parents are active too.
  bool Shown(const std::string& path) { return Child(FirstCard().GetGameObject(), path).ActiveInHierarchy(); }
  std::string TextOf(const std::string& path) {
    return Child(FirstCard().GetGameObject(), path).GetComponent<Engine::Text>()->GetText();
  }
  // Opens the Amazon wallet with that balance and orders the first card with an account.
  void Order(float balance) {
    // The balance goes in before the tap because the redeem button is live only from the card's
    // value up.
    SetCash(Amazon, balance);
    OpenWallet(Amazon);
    Tap(RedeemBtn());
    SubmitAccount("player@example.com", "player@example.com");
    Frames(2);
  }
  // The seconds the order's running display says are left.
  long long DisplayedSecondsLeft() {
    std::smatch match;
    // The matches point into this string, so it needs a name and has to outlive them.
    const std::string time = TextOf("OrderDeliveryTaskContent/OrderDeliveryTimeText");
    // The minus signs let a negative reading through as a number instead of failing the match. The
    // hours may run past 24, since three days are up to 72 of them.
    static const std::regex shown(R"(^Order Delivery Time: <color=#FF5B00>(-?\d+):(-?\d+):(-?\d+)</color>$)");
    if (!std::regex_match(time, match, shown)) {
      // ASSERT macros need a void function, so an unreadable label is recorded as a failure here
      // and -1 goes back, which also misses the tests' lower bounds.
      ADD_FAILURE() << "the deadline reads \"" << time << "\"";
      return -1;
    }
    // For 71:59:58 this gives 255600 + 3540 + 58 = 259198, two seconds short of the full 259200.
    return std::stoll(match[1]) * 3600 + std::stoll(match[2]) * 60 + std::stoll(match[3]);
  }
  static std::string StoredOrders() { return Engine::Prefs::GetString(RdmTaskManager::ActiveOrderTaskListJsonKeyPref); }
};

TEST_F(CountdownCardTest, AnOrderTakesTheValueAtOnceAndRunsThreeDaysForTheCardsVideos) {
  Order(12.f);
  // The card costs 10, so 12 leaves 2 in the stored cash, the display cash and the wallet's label
  // alike.
  EXPECT_FLOAT_EQ(Cash(Amazon), 2.f);
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(Amazon), 2.f);
  EXPECT_EQ(Wallet(Amazon).PaypalPointAmountText()->GetText(), "$2");
  EXPECT_EQ(RdmRedeemManager::Instance()->GetAccount(Amazon).account, "player@example.com");

  ASSERT_NE(FirstCard().ActiveTask(), nullptr);
  EXPECT_EQ(Engine::Prefs::GetInt("Amazon0ActiveOrder"), 1);
  EXPECT_FALSE(Shown("RedeemBtn"));
  EXPECT_FALSE(Shown("SuccessRedeemText"));
  EXPECT_TRUE(Shown("OrderDeliveryTaskContent"));
  // The order is some frames old by now, so the reading may lie up to a minute under three days:
  // above 259140 and at most 259200.
  const long long left = DisplayedSecondsLeft();
  EXPECT_LE(left, 72 * 3600);
  EXPECT_GT(left, 72 * 3600 - 60);
  // The task's own deadline is measured against the server's clock as well, so a correct label
  // cannot cover for a wrong stored time.
  const LocalDateTime::Parsed deadline = LocalDateTime::Parse(FirstCard().ActiveTask()->targetTimeStr);
  ASSERT_TRUE(deadline) << deadline.error;
  EXPECT_NEAR(std::chrono::duration<double>(*deadline.value - RdmTimeManager::NowTime()).count(), 72 * 3600.0, 60.0);
  EXPECT_EQ(TextOf("OrderDeliveryTaskContent/OrderDeliveryDesText"), "You Must Watch 3 videos to activate order");
  EXPECT_EQ(TextOf("OrderDeliveryTaskContent/ProgressBack/ProgressFillText"), "0/3");

  WatchVideos(2);
  Frames(1);
  EXPECT_EQ(TextOf("OrderDeliveryTaskContent/ProgressBack/ProgressFillText"), "2/3");
  EXPECT_NEAR(Child(FirstCard().GetGameObject(), "OrderDeliveryTaskContent/ProgressBack/ProgressFill")
                  .GetComponent<Engine::Image>()
                  ->FillAmount(),
              2.f / 3.f, 1e-5f);
  // The third of three videos ends the order by delivery: the task goes, the card turns redeemed,
  // and unlike after a passed deadline nothing is paid back.
  WatchVideos(1);
  Frames(1);
  EXPECT_EQ(FirstCard().ActiveTask(), nullptr);
  EXPECT_TRUE(Shown("SuccessRedeemText"));
  EXPECT_FALSE(Shown("RedeemBtn"));
  EXPECT_FALSE(Shown("OrderDeliveryTaskContent"));
  EXPECT_TRUE(RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(Amazon, 0)->IsRedeemed());
  EXPECT_EQ(Engine::Prefs::GetInt("Amazon0ActiveOrder"), 0);
  EXPECT_FLOAT_EQ(Cash(Amazon), 2.f) << "a delivered order keeps the value";
  EXPECT_EQ(StoredOrders(), "[]");
}

TEST_F(CountdownCardTest, APassedDeadlineRefundsTheValueAndTheNextOrderRunsItsOwnThreeDaysAfterARestart) {
  Order(12.f);
  ASSERT_FLOAT_EQ(Cash(Amazon), 2.f);
  // Progress of 1/3 is not enough to deliver, and it gives the old order a count that must not
  // show up in the next one.
  WatchVideos(1);
  // A minute beyond the three days puts the clock past the deadline even though the order started
  // a few frames after the test did.
  MoveServerClock(72h + 60s);
  Frames(2);
  EXPECT_EQ(FirstCard().ActiveTask(), nullptr);
  // The 10 taken at the start comes back on top of the 2 that was left.
  EXPECT_FLOAT_EQ(Cash(Amazon), 12.f);
  EXPECT_EQ(Wallet(Amazon).PaypalPointAmountText()->GetText(), "$12");
  EXPECT_TRUE(Shown("RedeemBtn"));
  EXPECT_TRUE(RedeemBtn().GetComponent<Engine::Button>()->IsInteractable());
  EXPECT_FALSE(Shown("OrderDeliveryTaskContent"));
  EXPECT_FALSE(RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(Amazon, 0)->IsRedeemed());
  EXPECT_EQ(Engine::Prefs::GetInt("Amazon0ActiveOrder"), 0);
  EXPECT_EQ(StoredOrders(), "[]") << "an ended order must not wait in storage for the card's next order";

  EndApp();
  StartApp();
  // Order sets the balance to 12 itself, so what follows checks the new order, not whether the
  // refund outlived the restart.
  Order(12.f);
  ASSERT_NE(FirstCard().ActiveTask(), nullptr);
  // These frames give a leftover passed deadline the chance to end the new order; that would clear
  // the task and bring the cash back to 12.
  Frames(2);
  EXPECT_NE(FirstCard().ActiveTask(), nullptr) << "the new order is not the old, passed one";
  EXPECT_FLOAT_EQ(Cash(Amazon), 2.f);
  EXPECT_GT(DisplayedSecondsLeft(), 72 * 3600 - 60);
  EXPECT_EQ(TextOf("OrderDeliveryTaskContent/ProgressBack/ProgressFillText"), "0/3");
}

TEST_F(CountdownCardTest, ARestartDuringAnOrderKeepsItsDeadlineAndVideos) {
  Order(12.f);
  WatchVideos(2);
  ASSERT_NE(FirstCard().ActiveTask(), nullptr);
  // Kept as a copy, because the task it comes from belongs to the app that ends next.
  const std::string deadline = FirstCard().ActiveTask()->targetTimeStr;

  EndApp();
  StartApp();
  OpenWallet(Amazon);
  ASSERT_NE(FirstCard().ActiveTask(), nullptr);
  // The text must match exactly: a deadline worked out again after the restart would give the
  // player extra time.
  EXPECT_EQ(FirstCard().ActiveTask()->targetTimeStr, deadline);
  EXPECT_EQ(FirstCard().ActiveTask()->currentCount, 2);
  EXPECT_TRUE(Shown("OrderDeliveryTaskContent"));
  EXPECT_EQ(TextOf("OrderDeliveryTaskContent/ProgressBack/ProgressFillText"), "2/3");
  // Picking the order up neither takes the 10 a second time nor refunds it.
  EXPECT_FLOAT_EQ(Cash(Amazon), 2.f);
  WatchVideos(1);
  Frames(1);
  EXPECT_TRUE(Shown("SuccessRedeemText"));
}

TEST_F(CountdownCardTest, AFormClosedWithoutAnAccountStartsNothing) {
  SetCash(Amazon, 12.f);
  OpenWallet(Amazon);
  Tap(RedeemBtn());
  SubmitAccountInfoPanel& form = SubmitAccountInfoPanel::Panel();
  ASSERT_TRUE(form.isShowIng);
  Tap(Child(form.GetGameObject(), "Back/CloseBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(form.isShowIng);
  EXPECT_EQ(FirstCard().ActiveTask(), nullptr);
  // Opening the form costs nothing; the value is taken only once an account is given.
  EXPECT_FLOAT_EQ(Cash(Amazon), 12.f);
  EXPECT_EQ(Engine::Prefs::GetInt("Amazon0ActiveOrder"), 0);
  EXPECT_TRUE(Shown("RedeemBtn"));
}

// The button's state follows the cash on whole units; nothing else gates a countdown card.
TEST_F(CountdownCardTest, TheRedeemButtonIsLiveOnceTheBalanceReachesTheCardsWholeValue) {
  struct Case {
    float balance;
    bool live;
  };
  // The card's value is 10: 9.99 must not round up to it, and exactly 10 is enough.
  for (const Case& c : {Case{9.99f, false}, Case{10.f, true}, Case{0.f, false}, Case{25.5f, true}}) {
    SCOPED_TRACE(c.balance);
    SetCash(Amazon, c.balance);
    OpenWallet(Amazon);
    auto* redeem = RedeemBtn().GetComponent<Engine::Button>();
    EXPECT_TRUE(Shown("RedeemBtn"));
    EXPECT_EQ(redeem->IsInteractable(), c.live);
    EXPECT_EQ(TextOf("RedeemBtn/RedeemBtnText"), "REDEEM");
    const Engine::Color back = RedeemBtn().GetComponent<Engine::Image>()->color;
    // Only the red channel is compared, which is 1 on a live button.
    EXPECT_EQ(back.r, c.live ? 1.f : RedeemCardUI::InactiveBackColor.r);
    // The wallet is closed and its animation run out, so the next balance meets a fresh opening.
    Wallet(Amazon).OnCloseBtnBtnClick();
    Seconds(0.6f);
  }
}

}  // namespace
}  // namespace WalletTests
