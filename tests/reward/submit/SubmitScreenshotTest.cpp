// The submission screens drawn with the built art over the game: the account form (empty with
// the caret in a field, filled, and with an error over it), the address form, the result box in
// its three looks, and the rules and cash-not-enough notices. The pictures land in
// <build>/screenshots/submit-*.png.
#include "reward/cards/RdmRedeemManager.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "tests/reward/submit/SubmitScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace SubmitTests {
namespace {

// Takes pictures of the screens and checks a few pixels in them. The game's colour beside the
// boxes is sampled once, before any panel opens, and serves as the reference for the later dimming
// checks.
class SubmitScreenshotTest : public SubmitScene {
 protected:
  void SetUp() override {
    SubmitScene::SetUp();
    // The backend is attached only after the scene is built, and one frame has to be drawn before
    // a pixel can be read.
    backend = ShotSupport::AttachOffscreen();
    Run(Frame);
    game = ShotSupport::PixelAt(*backend, BesideX, BesideY);
  }
  // Screenshot returns an error text, so an empty string means the picture was written.
  void Shoot(const std::string& file) { EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), ""); }
  // The dimming layer's darkness over the game beside the boxes (540 x 960 pixels).
  void ExpectDimmedBy(float alpha) {
    const auto dimmed = ShotSupport::PixelAt(*backend, BesideX, BesideY);
    // A layer of darkness alpha leaves 1 - alpha of each channel: at 0.75 a channel of 200 has to
    // come out near 50. The tolerance of 3 absorbs rounding.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], game[c] * (1.f - alpha), 3.f) << "channel " << c;
  }
  // The colour at a point inside a box, well inside its band or its body.
  std::array<int, 3> At(int x, int y) { return ShotSupport::PixelAt(*backend, x, y); }

  // Close to the left edge at half the height, where the boxes leave the game visible behind the
  // dimming layer.
  static constexpr int BesideX = 8, BesideY = 480;
  std::shared_ptr<Engine::OffscreenBackend> backend;
  std::array<int, 3> game{};
};

TEST_F(SubmitScreenshotTest, AccountForm) {
  SubmitAccountInfoPanel& form = ShowAccountForm(CurrencyName::USD);
  Run(0.1f);
  TypeInto(*form.emailInput, "me@exam");
  Shoot("submit-account-usd.png");
  ExpectDimmedBy(0.75f);
  const auto band = At(70, 250);
  // Compares channels instead of exact colours, so small changes to the art pass: green has to
  // lead red by more than 40.
  EXPECT_GT(band[1], band[0] + 40) << "a green band for USD";

  form.accountInput->SetText("payee@example.com");
  TypeInto(*form.emailInput, "ple");
  Tap(form.SubmitBtnBtn->GetGameObject());
  Run(0.1f);
  ASSERT_TRUE(ResultBox().isShowIng);
  Shoot("submit-account-error.png");
  // The error box lies over the form, so it is closed first; both are then out of the way of the
  // Amazon picture.
  ResultBox().OnOkBtnBtnClick();
  form.OnCloseBtnBtnClick();

  // The account is stored before the form opens, so that this picture shows it filled in, with
  // long texts.
  RdmRedeemManager::Instance()->SetAccount(CurrencyName::Amazon, "gift.lover@example.com",
                                           "gift.lover.contact.address@example.com");
  ShowAccountForm(CurrencyName::Amazon);
  Run(0.1f);
  // Puts the caret into the email field for the picture.
  Tap(form.emailInput->GetGameObject());
  Shoot("submit-account-amazon.png");
  const auto amazonBand = At(70, 250);
  // Orange is told by red leading blue by more than 60.
  EXPECT_GT(amazonBand[0], amazonBand[2] + 60) << "an orange band for Amazon";
}

TEST_F(SubmitScreenshotTest, AddressForm) {
  SubmitAddressInfoPanel& form = SubmitAddressInfoPanel::ShowPanel();
  form.NameInputInput()->SetText("Ann Lee");
  form.PhoneNumberInputInput()->SetText("+1 555 0100");
  form.EmailInputInput()->SetText("ann@example.org");
  Run(0.1f);
  TypeInto(*form.AddressLine1InputInput(), "12 Harbour Road");
  Shoot("submit-address.png");
  ExpectDimmedBy(0.75f);
}

// The box is shown again each time without being hidden, so every picture also depends on the new
// look fully replacing the last.
TEST_F(SubmitScreenshotTest, ResultBoxInEachLook) {
  SubmitResultPanel::ShowPanel(CurrencyName::USD, SubmitResultType::SubmitSuccess, std::int32_t{1767225600});
  Run(0.1f);
  Shoot("submit-result-usd.png");
  SubmitResultPanel::ShowPanel(CurrencyName::Amazon, SubmitResultType::SubmitFailed);
  Run(0.1f);
  Shoot("submit-result-amazon.png");
  // This box dims less than the forms do: at 0.5 a channel of 200 stays near 100.
  ExpectDimmedBy(0.5f);
  // The address form is opened underneath, because an address error appears over it in play.
  SubmitAddressInfoPanel::ShowPanel();
  SubmitResultPanel::ShowPanel(CurrencyName::GIFT, SubmitResultType::AddressError);
  Run(0.1f);
  Shoot("submit-result-gift.png");
  SubmitResultPanel::ShowPanel(CurrencyName::USD, SubmitResultType::SubmitPending);
  Run(0.1f);
  Shoot("submit-result-pending.png");
}

TEST_F(SubmitScreenshotTest, Notices) {
  struct Shot {
    bool rules;
    CurrencyName currency;
    const char* file;
  };
  for (const Shot& shot : {Shot{false, CurrencyName::USD, "submit-cash-not-enough-usd.png"},
                           Shot{false, CurrencyName::Amazon, "submit-cash-not-enough-amazon.png"},
                           Shot{true, CurrencyName::USD, "submit-rules-usd.png"},
                           Shot{true, CurrencyName::GIFT, "submit-rules-gift.png"}}) {
    SCOPED_TRACE(shot.file);
    // Both branches need a common type. The cast makes the first a UIPanel&, and the second then
    // converts to its base as well.
    Nubo::UIPanel& panel = shot.rules
                               ? static_cast<Nubo::UIPanel&>(RdmReusePanelManager::GetPanel<RedeemRulesPanel>(shot.currency))
                               : RdmReusePanelManager::GetPanel<RedeemCashNotEnoughPanel>(shot.currency);
    panel.Show();
    // Gives the notice 36 frames to reach its final look before the picture and the dimming check.
    Run(0.6f);
    Shoot(shot.file);
    ExpectDimmedBy(0.8f);
    panel.Hide();
    // Lets the notice go away completely, so that its dimming does not add to that of the next
    // one.
    Run(0.5f);
  }
}

}  // namespace
}  // namespace SubmitTests
