// The account form in the game scene's setup, typed into and tapped as a player would.
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/cards/RdmRedeemManager.h"
#include "tests/reward/submit/SubmitScene.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace SubmitTests {
namespace {

using SubmitAccountInfoPanelTest = SubmitScene;

// Shows the form through the fixture, fills it by simulated typing or by setting the fields
// directly, and submits or closes it. What the form hands to its opener on closing is collected in
// accountHides, so the tests can tell a submission, which carries a RedeemAccount, from a plain
// close, which carries an empty value. The account store and the result box are checked beside it.
// SpriteName turns a missing image or sprite into "(none)", so a look without art fails with a
// readable message and not on a null pointer.
std::string SpriteName(const Engine::Image* image) {
  return image != nullptr && image->Sprite() != nullptr ? image->Sprite()->Name() : std::string("(none)");
}

// The form's wording and look follow the currency it is shown for, and change back.
TEST_F(SubmitAccountInfoPanelTest, WordingAndLookFollowTheCurrency) {
  struct Step {
    CurrencyName currency;
    const char* description;
    const char* hint;
    const char* suffix;
  };
  // GIFT shares Amazon's words and art. USD comes a second time at the end to show that nothing of
  // the Amazon look stays behind on the reused form.
  const Step steps[] = {
      {CurrencyName::USD, "Please enter your paypal account and email address.", "PayPal Account", "_USD"},
      {CurrencyName::Amazon, "Please enter your amazon account and email address.", "Amazon Account", "_Amazon"},
      {CurrencyName::GIFT, "Please enter your amazon account and email address.", "Amazon Account", "_Amazon"},
      {CurrencyName::USD, "Please enter your paypal account and email address.", "PayPal Account", "_USD"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(ToName(step.currency)));
    SubmitAccountInfoPanel& form = ShowAccountForm(step.currency);
    ASSERT_TRUE(form.isShowIng);
    EXPECT_EQ(form.Currency(), step.currency);
    EXPECT_EQ(form.DesText()->GetText(), step.description);
    ASSERT_NE(form.AccountHint(), nullptr);
    // Two routes to one label: the hint whose wording changes must be the very placeholder that
    // the input field hides once there is text.
    EXPECT_EQ(form.AccountHint(), form.AccountPlaceholderText()) << "the account field's first child";
    EXPECT_EQ(form.AccountHint()->GetText(), step.hint);
    // One index serves all the form's sprite and colour lists, so they must keep the same order.
    // at() throws on a list that is too short, which fails the test instead of reading past its
    // end.
    const std::size_t look = SubmitAccountInfoPanel::LookIndex(step.currency);
    // These comparisons prove that the right position is used, not that the right picture lies
    // there. The suffix check further down covers that.
    EXPECT_EQ(form.BackImg()->Sprite(), form.backSprites.at(look));
    EXPECT_EQ(form.CloseBtnImg()->Sprite(), form.closeBtnSprites.at(look));
    EXPECT_EQ(form.TitleImageImg()->Sprite(), form.titleIconSprites.at(look));
    EXPECT_EQ(form.SubmitBtnImg()->Sprite(), form.submitSprites.at(look));
    EXPECT_EQ(form.InputBackImg()->Sprite(), form.inputBackSprites.at(look));
    EXPECT_EQ(form.AccountInputImg()->Sprite(), form.inputSprites.at(look));
    EXPECT_EQ(form.EmailInputImg()->Sprite(), form.inputSprites.at(look));
    EXPECT_EQ(form.DesText()->color, form.desTextColors.at(look));
    // Each look is its own art (the loader names a picture after its file).
    for (const Engine::Image* image : {form.BackImg(), form.CloseBtnImg(), form.TitleImageImg(), form.SubmitBtnImg(),
                                       form.InputBackImg(), form.AccountInputImg()}) {
      EXPECT_TRUE(SpriteName(image).ends_with(step.suffix)) << SpriteName(image);
    }
    form.OnCloseBtnBtnClick();
  }
}

// A player taps into each field, types, and taps Submit: the form hands the trimmed texts on,
// with the currency left at its default, and stores nothing itself.
TEST_F(SubmitAccountInfoPanelTest, TypedDetailsAreHandedOnTrimmedAndNotStored) {
  SubmitAccountInfoPanel& form = ShowAccountForm(CurrencyName::Amazon);
  Run(0.1f);
  TypeInto(*form.accountInput, " payee@example.com ");
  EXPECT_TRUE(form.accountInput->IsFocused());
  EXPECT_FALSE(form.AccountHint()->Enabled()) << "the placeholder gives way to the typed text";
  TypeInto(*form.emailInput, "\tme@example.org  ");
  // Tapping into the second field takes the focus from the first, so typed characters go to one
  // field at a time.
  EXPECT_FALSE(form.accountInput->IsFocused());
  Tap(form.SubmitBtnBtn->GetGameObject());

  EXPECT_FALSE(form.isShowIng);
  // The button stays locked after a submission, so another tap can't send the details twice. The
  // next showing unlocks it.
  EXPECT_FALSE(form.SubmitBtnBtn->Interactable());
  ASSERT_EQ(accountHides.size(), 1u);
  // The pointer form of any_cast gives null for another type where the reference form would throw,
  // so a wrong value ends in a plain failed assertion.
  const auto* handed = std::any_cast<RedeemAccount>(&accountHides[0]);
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->account, "payee@example.com");
  EXPECT_EQ(handed->email, "me@example.org");
  // The form was shown for Amazon, yet the value says USD. An opener that trusted this field would
  // file the account under the wrong currency, so it must use its own.
  EXPECT_EQ(handed->currencyName, CurrencyName::USD) << "left at the default: the opener knows its currency";
  EXPECT_FALSE(RdmRedeemManager::Instance()->GetAccount(CurrencyName::Amazon).IsFilled());
  EXPECT_FALSE(ResultBox().isShowIng);
}

// The two texts to enter, then the refusal and the message they must lead to. The e-mail stands
// first because it is checked first.
struct CheckCase {
  const char* email;
  const char* account;
  SubmitResultType refusal;
  const char* result;
};

// Takes WithParamInterface and not TestWithParam, since SubmitScene already brings in the test
// base class and a second one would make it ambiguous.
class SubmitChecksInOrder : public SubmitScene, public ::testing::WithParamInterface<CheckCase> {};

// The e-mail is checked first, then the account; a refusal opens the result box over the form,
// which stays open and interactable, and a corrected submission then goes through.
TEST_P(SubmitChecksInOrder, RefusesWithTheFirstFailingCheck) {
  const CheckCase& c = GetParam();
  SubmitAccountInfoPanel& form = ShowAccountForm(CurrencyName::Amazon);
  form.accountInput->SetText(c.account);
  form.emailInput->SetText(c.email);
  Run(0.1f);
  Tap(form.SubmitBtnBtn->GetGameObject());

  SubmitResultPanel& box = ResultBox();
  ASSERT_TRUE(box.isShowIng);
  EXPECT_EQ(box.Shown(), c.refusal);
  EXPECT_EQ(box.TitleText()->GetText(), "ERROR");
  EXPECT_EQ(box.ResultText()->GetText(), c.result);
  EXPECT_FALSE(box.IdText()->GetGameObject().ActiveSelf());
  // Index 1 is Amazon's look, the currency the form was shown for above. A box left in the USD
  // look would fail here.
  EXPECT_EQ(box.BackImg()->Sprite(), box.backSprites.at(1)) << "in the form's currency";
  EXPECT_TRUE(form.isShowIng);
  EXPECT_TRUE(form.SubmitBtnBtn->IsInteractable());
  EXPECT_TRUE(accountHides.empty());

  // The box covers the form: a tap on Submit lands on the box's backdrop.
  Tap(form.SubmitBtnBtn->GetGameObject());
  // A tap on the backdrop doesn't dismiss the box either; its OK button does, as the next step
  // shows.
  EXPECT_TRUE(box.isShowIng);
  EXPECT_TRUE(accountHides.empty());

  Tap(box.OkBtnBtn->GetGameObject());
  EXPECT_FALSE(box.isShowIng);
  // Corrects the fields of the same showing, without opening the form again. The single entry in
  // accountHides then shows that the refused attempt handed nothing on.
  form.accountInput->SetText("payee@example.com");
  form.emailInput->SetText("me@example.org");
  Tap(form.SubmitBtnBtn->GetGameObject());
  EXPECT_FALSE(form.isShowIng);
  ASSERT_EQ(accountHides.size(), 1u);
  EXPECT_NE(std::any_cast<RedeemAccount>(&accountHides[0]), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    AccountForm, SubmitChecksInOrder,
    ::testing::Values(
        CheckCase{"not-an-address", "payee@example.com", SubmitResultType::EmailError, "Email address error."},
        CheckCase{"not-an-address", "no account", SubmitResultType::EmailError, "Email address error."},
        CheckCase{"", "", SubmitResultType::EmailError, "Email address error."},
        CheckCase{"me@example", "payee@example.com", SubmitResultType::EmailError, "Email address error."},
        CheckCase{"me@example.org", "payee", SubmitResultType::AccountError, "Account error."},
        CheckCase{"me@example.org", "   ", SubmitResultType::AccountError, "Account error."},
        CheckCase{"me@example.org", "payee@example.company", SubmitResultType::AccountError, "Account error."}));

// Each showing starts interactable and refilled from the store: the opener's stored account when
// it is filled, empty fields when it is not (blanks count as not filled).
TEST_F(SubmitAccountInfoPanelTest, EachShowingRefillsFromTheStoredAccount) {
  RdmRedeemManager& manager = *RdmRedeemManager::Instance();
  SubmitAccountInfoPanel& form = ShowAccountForm(CurrencyName::USD);
  EXPECT_EQ(form.accountInput->GetText(), "");
  EXPECT_EQ(form.emailInput->GetText(), "");
  form.accountInput->SetText("payee@example.com");
  form.emailInput->SetText("me@example.org");
  form.OnSubmitBtnBtnClick();
  ASSERT_FALSE(form.isShowIng);
  EXPECT_FALSE(form.SubmitBtnBtn->Interactable());
  // The test takes the opener's part here, because the form itself stores nothing. The leading
  // space is deliberate: it shows that a stored text comes back unchanged, as trimming belongs to
  // submitting.
  manager.SetAccount(CurrencyName::USD, " payee@example.com", "me@example.org");

  ShowAccountForm(CurrencyName::USD);
  // Locked by the submission above and never unlocked by the test, so it is the new showing that
  // makes the button usable again.
  EXPECT_TRUE(form.SubmitBtnBtn->Interactable());
  EXPECT_EQ(form.accountInput->GetText(), " payee@example.com") << "as stored";
  EXPECT_EQ(form.emailInput->GetText(), "me@example.org");

  // The same form object serves this currency too, so the reference stays good. The empty field
  // also shows that the USD account from the showing before was cleared away.
  ShowAccountForm(CurrencyName::Amazon);
  EXPECT_EQ(form.accountInput->GetText(), "") << "Amazon has no account yet";
  // The e-mail is good but the account is blank, so the stored pair counts as not filled and even
  // the good half is left out.
  manager.SetAccount(CurrencyName::Amazon, "   ", "me@example.org");
  ShowAccountForm(CurrencyName::Amazon);
  EXPECT_EQ(form.accountInput->GetText(), "");
  EXPECT_EQ(form.emailInput->GetText(), "") << "a half-filled account fills nothing";
}

// The fields hold details that would pass both checks, so it is the close button alone that keeps
// them from being handed on.
TEST_F(SubmitAccountInfoPanelTest, CloseHandsNothing) {
  SubmitAccountInfoPanel& form = ShowAccountForm(CurrencyName::USD);
  form.accountInput->SetText("payee@example.com");
  form.emailInput->SetText("me@example.org");
  Run(0.1f);
  Tap(form.CloseBtnBtn->GetGameObject());
  EXPECT_FALSE(form.isShowIng);
  EXPECT_FALSE(form.GetGameObject().ActiveSelf());
  ASSERT_EQ(accountHides.size(), 1u);
  // The opener is still told once that the form has closed. The empty value is how it knows that
  // there is nothing to submit.
  EXPECT_FALSE(accountHides[0].has_value());
  EXPECT_FALSE(ResultBox().isShowIng);
}

TEST_F(SubmitAccountInfoPanelTest, ArgumentsOfAnotherShapeAreLoggedAndTheFormStaysHidden) {
  SubmitAccountInfoPanel& form = AccountForm();
  // std::any matches on the exact type, so the text "USD" is not taken for the CurrencyName of
  // that name. The form logs this and stays hidden instead of opening for a guessed currency.
  form.Show({std::any(std::string("USD"))});
  EXPECT_FALSE(form.isShowIng);
  EXPECT_FALSE(form.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Engine::Log::RecentContains("it needs {CurrencyName} and does not appear"));
}

}  // namespace
}  // namespace SubmitTests
