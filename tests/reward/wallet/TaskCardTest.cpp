// The server path of a cash-out (USD here): the card widget opens the detail screen, whose rows
// show the card's conditions and whose Redeem button submits the card to the redeem service once
// every condition is met, one submission per request however fast the taps come.
#include "tests/reward/wallet/WalletScene.h"

#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "reward/wallet/CardSubTaskProgressUI.h"
#include "sdk/redeem/RdmApi.h"
#include "services/redeem/RedeemService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WalletTests {
namespace {

class TaskCardTest : public WalletScene {
 protected:
  // The first USD card (value 10: one active day, level 5, five videos) with this much met.
  void Meet(float balance, int level, int videos) {
    SetCash(USD, balance);
    RdmNS::RdmApi::SetLevel(level);
    WatchVideos(videos);
  }
  RedeemCardDetailPanel& OpenFirstDetail() {
    OpenWallet(USD);
    Tap(Child(Card(USD, 0).GetGameObject(), "RedeemBtn"));
    Seconds(0.6f);
    return Detail(USD);
  }
  static Engine::Button& RedeemBtn(RedeemCardDetailPanel& detail) { return *detail.RedeemBtnBtn.Get(); }
  static std::vector<std::string> RowTexts(RedeemCardDetailPanel& detail) {
    std::vector<std::string> rows;
    for (Engine::GameObject* row : detail.TaskLayoutRect()->GetGameObject().Children()) {
      rows.push_back(row->Name() + ": " + row->FindChild("DesText")->GetComponent<Engine::Text>()->GetText() + " " +
                     row->FindChild("ProgressPercentText")->GetComponent<Engine::Text>()->GetText());
    }
    return rows;
  }
  std::size_t Reviews() { return service->Reviews().All().size(); }
  // The service's next answer to a submission is this status.
  void FailNextSubmission(int status) {
    Services::Fault fault;
    fault.status = status;
    fault.times = 1;
    service->Faults().Set("/submitV2", fault);
  }
  // Taps redeem, gives the account and waits for the answer.
  void SubmitAndWait(RedeemCardDetailPanel& detail) {
    Tap(detail.RedeemBtnBtn->GetGameObject());
    SubmitAccount("player@example.com", "player@example.com");
    ASSERT_TRUE(RunUntil([&] { return !detail.IsSubmitting(); }));
  }
};

TEST_F(TaskCardTest, CashWithAnOpenSubTaskOpensTheDetailWhoseRowsShowEveryConditionAndWhoseRedeemWaits) {
  Meet(12.f, 2, 5);
  OpenWallet(USD);
  Engine::GameObject& widgetRedeem = Child(Card(USD, 0).GetGameObject(), "RedeemBtn");
  ASSERT_TRUE(widgetRedeem.ActiveInHierarchy());
  EXPECT_TRUE(widgetRedeem.GetComponent<Engine::Button>()->IsInteractable()) << "the widget asks for the cash only";

  Tap(widgetRedeem);
  Seconds(0.6f);
  RedeemCardDetailPanel& detail = Detail(USD);
  ASSERT_TRUE(detail.isShowIng);
  EXPECT_EQ(detail.RedeemCardValueText()->GetText(), "$ 10");
  EXPECT_EQ(RowTexts(detail), (std::vector<std::string>{
                                  "TaskRow_0: Collect $10 to redeem <color=green>(12/10)</color>",
                                  "TaskRow_1: Active 1 days <color=green>(1/1)</color>",
                                  "TaskRow_2: Pass 5 levels <color=red>(2/5)</color>",
                                  "TaskRow_3: Reccive 5 video rewards <color=green>(5/5)</color>",
                              }));
  EXPECT_EQ(detail.PanelDetailText()->GetText(), "Withdraw cash after meeting 4 condtions.");
  EXPECT_EQ(detail.RedeemBtnTextText()->GetText(), "Redeem");
  EXPECT_FALSE(RedeemBtn(detail).IsInteractable());
  EXPECT_NEAR(Child(detail.TaskLayoutRect()->GetGameObject(), "TaskRow_2/ProgressBack/ProgressFill")
                  .GetComponent<Engine::Image>()
                  ->FillAmount(),
              0.4f, 1e-5f);

  // The rows are made again at every showing, from the tasks as they are then.
  detail.OnCloseBtnBtnClick();
  RdmNS::RdmApi::SetLevel(5);
  Tap(widgetRedeem);
  Seconds(0.6f);
  EXPECT_EQ(RowTexts(detail)[2], "TaskRow_2: Pass 5 levels <color=green>(5/5)</color>");
  EXPECT_EQ(detail.TaskLayoutRect()->GetGameObject().ChildCount(), 4u);
  EXPECT_TRUE(RedeemBtn(detail).IsInteractable());
}

TEST_F(TaskCardTest, TwoQuickTapsOnRedeemSendOneSubmissionAndItsAnswerRedeemsTheCard) {
  Meet(12.f, 5, 5);
  RedeemCardDetailPanel& detail = OpenFirstDetail();
  ASSERT_TRUE(RedeemBtn(detail).IsInteractable());

  // Two taps within one frame, before the form is up to take the second one.
  RedeemBtn(detail).Press();
  RedeemBtn(detail).Press();
  EXPECT_TRUE(detail.IsSubmitting());
  EXPECT_FALSE(RedeemBtn(detail).IsInteractable());
  SubmitAccount("player@example.com", "player@example.com");
  // Taps while the answer is on its way find the button shut.
  RedeemBtn(detail).Press();
  EXPECT_FALSE(SubmitAccountInfoPanel::Panel().isShowIng);
  ASSERT_TRUE(RunUntil([&] { return !detail.IsSubmitting(); }));
  Frames(2);

  EXPECT_EQ(Reviews(), 1u);
  SubmitResultPanel& result = SubmitResultPanel::Panel();
  ASSERT_EQ(result.Shown(), SubmitResultType::SubmitSuccess);
  EXPECT_EQ(result.TitleText()->GetText(), "SUBMITTED");
  EXPECT_EQ(result.IdText()->GetText().rfind("ID:", 0), 0u) << result.IdText()->GetText();
  EXPECT_TRUE(RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(USD, 0)->IsRedeemed());
  EXPECT_EQ(detail.RedeemBtnTextText()->GetText(), "Redeemed");
  EXPECT_FALSE(RedeemBtn(detail).IsInteractable());
  EXPECT_FLOAT_EQ(Cash(USD), 2.f);
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(USD), 2.f);
  EXPECT_TRUE(Child(Card(USD, 0).GetGameObject(), "SuccessRedeemText").ActiveInHierarchy())
      << "the wallet under the detail screen shows the card redeemed";
}

TEST_F(TaskCardTest, ARefusedSubmissionKeepsTheCardAndTheBalanceAndCanBeSentAgain) {
  Meet(12.f, 5, 5);
  RedeemCardDetailPanel& detail = OpenFirstDetail();
  // A 4xx: the service says it did not take the request, so the card is free again.
  FailNextSubmission(400);
  SubmitAndWait(detail);
  Frames(2);
  SubmitResultPanel& result = SubmitResultPanel::Panel();
  EXPECT_EQ(result.Shown(), SubmitResultType::SubmitFailed);
  EXPECT_FALSE(RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(USD, 0)->IsRedeemed());
  EXPECT_FLOAT_EQ(Cash(USD), 12.f);
  EXPECT_EQ(detail.RedeemBtnTextText()->GetText(), "Redeem");
  EXPECT_TRUE(RedeemBtn(detail).IsInteractable());

  result.OnOkBtnBtnClick();
  Seconds(0.5f);
  SubmitAndWait(detail);
  EXPECT_TRUE(RdmRedeemCardConfigManager::Instance()->GetRdmRedeemCardConfig(USD, 0)->IsRedeemed());
}

// A 5xx may have been reviewed: the box says so, and the next submission of the card asks about
// that same cash-out, paid once.
TEST_F(TaskCardTest, AnUnknownOutcomeSaysItMayStillBeReviewedAndTheNextSubmissionPaysOnce) {
  Meet(12.f, 5, 5);
  RedeemCardDetailPanel& detail = OpenFirstDetail();
  FailNextSubmission(500);
  SubmitAndWait(detail);
  Frames(2);
  SubmitResultPanel& result = SubmitResultPanel::Panel();
  EXPECT_EQ(result.Shown(), SubmitResultType::SubmitPending);
  EXPECT_EQ(result.TitleText()->GetText(), "IN REVIEW");
  EXPECT_FLOAT_EQ(Cash(USD), 12.f);
  EXPECT_TRUE(RedeemBtn(detail).IsInteractable());

  result.OnOkBtnBtnClick();
  Seconds(0.5f);
  SubmitAndWait(detail);
  Frames(2);
  EXPECT_EQ(result.Shown(), SubmitResultType::SubmitSuccess);
  EXPECT_EQ(Reviews(), 1u);
  EXPECT_FLOAT_EQ(Cash(USD), 2.f);
}

TEST_F(TaskCardTest, AFormClosedWithoutAnAccountOpensTheRedeemButtonAgain) {
  Meet(12.f, 5, 5);
  RedeemCardDetailPanel& detail = OpenFirstDetail();
  Tap(detail.RedeemBtnBtn->GetGameObject());
  ASSERT_FALSE(RedeemBtn(detail).IsInteractable());
  Tap(Child(SubmitAccountInfoPanel::Panel().GetGameObject(), "Back/CloseBtn"));
  Seconds(0.5f);
  EXPECT_FALSE(detail.IsSubmitting());
  EXPECT_TRUE(RedeemBtn(detail).IsInteractable());
  EXPECT_EQ(Reviews(), 0u);
  EXPECT_FLOAT_EQ(Cash(USD), 12.f);
}

}  // namespace
}  // namespace WalletTests
