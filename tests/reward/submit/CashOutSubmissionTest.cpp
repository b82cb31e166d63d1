// A cash-out through the account form with the real redeem module against the stand-in service:
// the form hands the details on, the opener stores and submits them, the answer opens the result
// box.
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/currency/CurrencyManager.h"
#include "sdk/redeem/RdmApi.h"
#include "services/common/Fault.h"
#include "tests/reward/submit/SubmitScene.h"

#include <gtest/gtest.h>

#include <string>

namespace SubmitTests {
namespace {

using CashOutSubmissionTest = SubmitScene;

// Each test credits a balance, opens the form for the first USD card, sends or closes it, and
// waits for the answer. The fixture notes the outcome in answers, failure and answeredId, which
// are then held against the balance, the service's own list of reviews and the result box. The
// cases run from accepted and refused to an answer that gets lost and a form closed unsent.
TEST_F(CashOutSubmissionTest, AnAcceptedCashOutDeductsKeepsTheReviewIdAndShowsItsId) {
  Credit(CurrencyName::USD, 12.f);
  const RdmNS::RdmItem& card = Item(CurrencyName::USD, 0);
  // The sums below rest on this value: 12 credited less 10 for the card leaves 2.
  ASSERT_FLOAT_EQ(card.value, 10.f);
  OpenCashOut(CurrencyName::USD, card);
  SubmitAccountInfoPanel& form = AccountForm();
  Run(0.1f);
  TypeInto(*form.accountInput, "payee@example.com");
  TypeInto(*form.emailInput, " me@example.org ");
  Tap(form.SubmitBtnBtn->GetGameObject());
  ASSERT_TRUE(WaitForAnswer());

  ASSERT_FALSE(failure.has_value()) << *failure;
  EXPECT_NEAR(Cash(CurrencyName::USD), 2.f, 1e-4f);
  EXPECT_NEAR(CurrencyManager::GetDisplayCash(CurrencyName::USD), 2.f, 1e-4f);
  ASSERT_TRUE(answeredId.has_value());
  const auto reviews = service->Reviews().All();
  ASSERT_FALSE(reviews.empty());
  EXPECT_EQ(reviews.back().reviewId, *answeredId);
  // Searched for and not compared whole, so other ids may stand beside this one.
  EXPECT_NE(Engine::Prefs::GetString("RDM_review_ids").find(*answeredId), std::string::npos)
      << Engine::Prefs::GetString("RDM_review_ids");

  SubmitResultPanel& box = ResultBox();
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.TitleText()->GetText(), "SUBMITTED");
  EXPECT_EQ(box.ResultText()->GetText(), "Your redeem request has been submitted.");
  const std::string id = box.IdText()->GetText();
  ASSERT_TRUE(id.starts_with("ID:")) << id;
  // Makes sure something follows the prefix. With a bare "ID:" the digit search below would find
  // nothing wrong and pass.
  ASSERT_GT(id.size(), 3u);
  EXPECT_EQ(id.find_first_not_of("0123456789", 3), std::string::npos) << "the server's timestamp: " << id;
  const RedeemAccount& stored = RdmRedeemManager::Instance()->GetAccount(CurrencyName::USD);
  EXPECT_EQ(stored.account, "payee@example.com");
  EXPECT_EQ(stored.email, "me@example.org") << "the form hands the trimmed text";
}

TEST_F(CashOutSubmissionTest, ARefusedCashOutKeepsTheBalanceAndShowsTheFailure) {
  // Half of what the card costs, so the request is refused and the 5 must still be there
  // afterwards.
  Credit(CurrencyName::USD, 5.f);
  OpenCashOut(CurrencyName::USD, Item(CurrencyName::USD, 0));
  SubmitAccountInfoPanel& form = AccountForm();
  form.accountInput->SetText("payee@example.com");
  form.emailInput->SetText("me@example.org");
  form.OnSubmitBtnBtnClick();
  ASSERT_TRUE(WaitForAnswer());

  ASSERT_TRUE(failure.has_value());
  // The service's own wording reaches the fixture, while the box shows the player a general text
  // instead.
  EXPECT_TRUE(failure->starts_with("review is not pass right now.")) << *failure;
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 5.f);
  EXPECT_FALSE(answeredId.has_value());
  SubmitResultPanel& box = ResultBox();
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.Shown(), SubmitResultType::SubmitFailed);
  EXPECT_EQ(box.TitleText()->GetText(), "FAIL TO SUBMIT");
  EXPECT_EQ(box.ResultText()->GetText(), "Server not responding.");
  EXPECT_FALSE(box.IdText()->GetGameObject().ActiveSelf());
}

// An accepted cash-out whose answer is lost: the box says it may still be reviewed, and the
// player's next submission of the card asks about that same cash-out, paid once.
TEST_F(CashOutSubmissionTest, ALostAnswerShowsThePendingBoxAndTheNextSubmissionPaysOnce) {
  Credit(CurrencyName::USD, 25.f);
  const RdmNS::RdmItem card = Item(CurrencyName::USD, 0);
  // The fault spoils one reply and is then used up. The service has still accepted the cash-out by
  // then, so the second round meets a review that exists.
  ASSERT_TRUE(service->Faults().Set("/submitV2", Services::Fault{.notBase64 = true, .times = 1}));
  // The second round types another account on purpose: the pending cash-out is found again by its
  // card, even when the details differ.
  for (const char* account : {"payee@example.com", "other@example.com"}) {
    SCOPED_TRACE(account);
    answers = 0;
    // Cleared for each round, or the first round's failure would still be set when it is checked
    // after the loop.
    failure.reset();
    OpenCashOut(CurrencyName::USD, card);
    SubmitAccountInfoPanel& form = AccountForm();
    form.accountInput->SetText(account);
    form.emailInput->SetText("me@example.org");
    form.OnSubmitBtnBtnClick();
    ASSERT_TRUE(WaitForAnswer());
    // The box is closed and given time to go, so the next round's form does not open beneath it.
    ResultBox().OnOkBtnBtnClick();
    Run(1.f);
  }
  // The second submission was answered, for the one review the first made.
  EXPECT_FALSE(failure.has_value());
  const auto reviews = service->Reviews().All();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_TRUE(reviews[0].accepted);
  // 25 less one payment of 10. Paying both submissions would leave 5.
  EXPECT_NEAR(Cash(CurrencyName::USD), 15.f, 1e-4f);
  EXPECT_FALSE(RdmNS::RdmApi::IsReviewPending(card));
}

TEST_F(CashOutSubmissionTest, ALostAnswerOpensTheBoxThatSaysItMayStillBeReviewed) {
  Credit(CurrencyName::USD, 25.f);
  const RdmNS::RdmItem card = Item(CurrencyName::USD, 0);
  // Another way to lose the answer than in the test above: the reply can be read but lacks the
  // review's id, and that too must count as pending and not as failed.
  ASSERT_TRUE(service->Faults().Set("/submitV2", Services::Fault{.omit = "reviewId", .times = 1}));
  OpenCashOut(CurrencyName::USD, card);
  SubmitAccountInfoPanel& form = AccountForm();
  form.accountInput->SetText("payee@example.com");
  form.emailInput->SetText("me@example.org");
  form.OnSubmitBtnBtnClick();
  ASSERT_TRUE(WaitForAnswer());
  SubmitResultPanel& box = ResultBox();
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.Shown(), SubmitResultType::SubmitPending);
  EXPECT_EQ(box.TitleText()->GetText(), "IN REVIEW");
  EXPECT_FALSE(box.IdText()->GetGameObject().ActiveSelf());
  // Nothing is deducted while the outcome is unknown. The money goes when a later submission gets
  // its answer, as the test above shows.
  EXPECT_NEAR(Cash(CurrencyName::USD), 25.f, 1e-4f);
  EXPECT_TRUE(RdmNS::RdmApi::IsReviewPending(card));
}

// A form closed without details submits nothing and changes no balance.
TEST_F(CashOutSubmissionTest, AClosedFormSubmitsNothing) {
  Credit(CurrencyName::USD, 12.f);
  OpenCashOut(CurrencyName::USD, Item(CurrencyName::USD, 0));
  AccountForm().OnCloseBtnBtnClick();
  // Gives a request sent by mistake time to be answered. Checked at once, the zero below would
  // prove little.
  Run(1.f);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(service->Reviews().All().empty());
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), 12.f);
  EXPECT_FALSE(ResultBox().isShowIng);
}

}  // namespace
}  // namespace SubmitTests
