// The reward popup in the game scene's setup: opened by the redeem facade, paying through the
// redeem module's store, videos from the ad network stand-in.
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "sdk/ads/facade/ShowInterPanel.h"
#include "tests/reward/popups/RewardPopupScene.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

namespace RewardPopupTests {
namespace {

using Engine::GameObject;
using RdmNS::PickCondition;

constexpr CurrencyName USD = CurrencyName::USD;

// The world rectangle (screen pixels, y up) of an object's rect transform.
Engine::Rect WorldRect(const Engine::RectTransform& rect) {
  // Corners 0 and 2 are opposite ones, which is enough for a rectangle that is not rotated.
  const auto corners = rect.GetWorldCorners();
  return Engine::Rect::FromMinMax(corners[0], corners[2]);
}

bool Shown(const Engine::Handle<Engine::Button>& button) {
  // An empty handle counts as not shown, and so does a button whose parent is hidden.
  return button.Get() != nullptr && button->GetGameObject().ActiveInHierarchy();
}

// One decision and what the popup must make of it: the amount as written and which of the three
// buttons appear.
struct PickCase {
  PickCondition pick;
  float value;
  const char* amount;
  bool video, normal, claimX2;
};

class ButtonsByPickCondition : public RewardPopupScene, public ::testing::WithParamInterface<PickCase> {};

// The buttons the decision allows, laid out side by side inside the body, and nothing else.
TEST_P(ButtonsByPickCondition, ShowTheAllowedButtonsAndTheAmount) {
  const PickCase& c = GetParam();
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, c.pick, c.value));
  RdmCollectRewardPanel& popup = Popup(USD);
  ASSERT_TRUE(popup.isShowIng);
  // The body grows from scale 0, so the rectangles below are measured only once it has opened.
  Run(0.6f);
  EXPECT_EQ(Shown(popup.VideoCollectBtnBtn), c.video);
  EXPECT_EQ(Shown(popup.NormalCollectBtnBtn), c.normal);
  EXPECT_EQ(Shown(popup.ClaimX2BtnBtn), c.claimX2);
  EXPECT_EQ(popup.PayPalPointNumberText()->GetText(), c.amount);
  EXPECT_EQ(popup.TitleText()->GetText(), "Gift Bag");

  const Engine::Rect body = WorldRect(popup.BackImg()->GetRectTransform());
  std::vector<Engine::Rect> visible;
  for (const auto* button : {&popup.VideoCollectBtnBtn, &popup.NormalCollectBtnBtn, &popup.ClaimX2BtnBtn}) {
    if (!Shown(*button)) continue;
    EXPECT_TRUE((*button)->IsInteractable());
    const Engine::Rect r = WorldRect(*(*button)->GetGameObject().GetComponent<Engine::RectTransform>());
    EXPECT_GE(r.x, body.x);
    EXPECT_LE(r.x + r.width, body.x + body.width);
    EXPECT_GE(r.y, body.y);
    EXPECT_LE(r.y + r.height, body.y + body.height);
    // Only the horizontal extents are compared, so buttons stacked above each other fail too: they
    // must stand in a row.
    for (const Engine::Rect& other : visible) {
      EXPECT_TRUE(r.x >= other.x + other.width || other.x >= r.x + r.width) << "buttons overlap";
    }
    visible.push_back(r);
  }
  // The row is centred in the body.
  float left = body.x + body.width, right = body.x;
  // Both edges start at the opposite side of the body, so the first button replaces them. With no
  // button at all the middle would still match; the three Shown checks above exclude that.
  for (const Engine::Rect& r : visible) {
    left = std::min(left, r.x);
    right = std::max(right, r.x + r.width);
  }
  EXPECT_NEAR((left + right) * 0.5f, body.x + body.width * 0.5f, 1.f);
}

// Whole amounts are written without decimals and others with two: 12 gives +12, 0.3 gives +0.30.
// Only doubleRule offers two buttons, the plain collect beside the doubled one.
INSTANTIATE_TEST_SUITE_P(RewardPopup, ButtonsByPickCondition,
                         ::testing::Values(PickCase{PickCondition::direct, 0.3f, "+0.30", false, true, false},
                                           PickCase{PickCondition::doubleRule, 12.f, "+12", false, true, true},
                                           PickCase{PickCondition::ad, 0.5f, "+0.50", true, false, false}));

using RdmCollectRewardPanelTest = RewardPopupScene;

// Every currency's popup is its own, and pays into its own balance.
TEST_F(RdmCollectRewardPanelTest, EachCurrencyHasItsOwnPopupThatPaysItsCurrency) {
  // The balances add up within this test, so a payment into the wrong currency shows: if USD's 2
  // went to Amazon, Amazon would read 4 on its turn.
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    SCOPED_TRACE(std::string(ToName(currency)));
    ASSERT_TRUE(Offer(currency, RdmEventName::LevelPP, PickCondition::direct, 2.f));
    RdmCollectRewardPanel& popup = Popup(currency);
    ASSERT_TRUE(popup.isShowIng);
    ASSERT_TRUE(popup.Currency().has_value());
    EXPECT_EQ(popup.Currency()->currencyName, currency);
    // Its own art (the loader names a picture after its file).
    const std::string suffix = "_" + std::string(ToName(currency));
    // The suffix tells the currencies' art apart, such as _USD; a popup wearing another currency's
    // picture fails here.
    for (Engine::Image* image : {popup.DesImgImg(), popup.BackImg(), popup.TopBarImg()}) {
      ASSERT_NE(image->Sprite(), nullptr);
      EXPECT_TRUE(image->Sprite()->Name().ends_with(suffix)) << image->Sprite()->Name();
    }
    EXPECT_EQ(popup.PalPalIconImg()->Sprite()->Name(), std::string(ToName(currency)) + "Icon");
    // Every picture the template names was found (the dimming layer is a plain colour).
    for (Engine::Image* image : popup.GetGameObject().GetComponentsInChildren<Engine::Image>(true)) {
      if (image != popup.BlackImg()) {
        EXPECT_NE(image->Sprite(), nullptr) << image->GetGameObject().Path();
      }
    }
    Run(0.5f);
    popup.NormalCollectBtnBtn->Press();
    Run(0.6f);
    EXPECT_FLOAT_EQ(Cash(currency), 2.f);
  }
  // One hide callback for each of the three popups.
  EXPECT_EQ(hides, 3);
}

TEST_F(RdmCollectRewardPanelTest, NormalCollectPaysOnceHowEverOftenItIsTapped) {
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::direct, 0.3f));
  Run(0.6f);
  RdmCollectRewardPanel& popup = Popup(USD);
  GameObject& normal = popup.NormalCollectBtnBtn->GetGameObject();
  // Clicks in one frame: through the button, then one reaching the handler however the button
  // looks (as a script or a second pointer can deliver it); then a real tap on the closing popup.
  popup.NormalCollectBtnBtn->Press();
  popup.NormalCollectBtnBtn->Press();
  // Skips the button's own check, so the popup itself must know that it has already paid.
  popup.OnNormalCollectBtnBtnClick();
  EXPECT_FALSE(popup.isShowIng);
  EXPECT_FALSE(popup.NormalCollectBtnBtn->Interactable());
  // The object is still active during the closing animation, so a tap can still land on it.
  Tap(normal);
  Run(0.6f);
  // Four attempts, one payment: a second would make it 0.6.
  EXPECT_FLOAT_EQ(Cash(USD), 0.3f);
  EXPECT_EQ(hides, 1);
}

TEST_F(RdmCollectRewardPanelTest, ARealTapOnCollectPaysAndTheHideCallbackRunsOnceAfterTheAnimation) {
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelUpPP, PickCondition::direct, 1.f));
  Run(0.6f);
  RdmCollectRewardPanel& popup = Popup(USD);
  GameObject& root = popup.GetGameObject();
  Tap(popup.NormalCollectBtnBtn->GetGameObject());
  EXPECT_FLOAT_EQ(Cash(USD), 1.f) << "credited at once, before the animation";
  EXPECT_FALSE(popup.isShowIng);
  EXPECT_TRUE(root.ActiveSelf()) << "still closing";
  EXPECT_EQ(hides, 0);
  EXPECT_EQ(popup.PayPalPointNumberText()->GetText(), "+1");
  // 0.3 s is still inside the closing animation, and the 0.2 s that follow finish it. The callback
  // belongs to the end, not to the tap.
  Run(0.3f);
  EXPECT_EQ(hides, 0);
  EXPECT_LT(popup.BackImg()->GetGameObject().LocalScale().x, 1.f);
  Run(0.2f);
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(hides, 1);
  EXPECT_FLOAT_EQ(popup.BackImg()->GetGameObject().LocalScale().x, 0.f);
  EXPECT_FLOAT_EQ(popup.BlackImg()->Alpha(), 0.f);
  // Runs on well past the end to catch a callback that comes twice.
  Run(1.f);
  EXPECT_EQ(hides, 1);
}

TEST_F(RdmCollectRewardPanelTest, ClaimX2PaysTwiceTheAmountAfterTheVideoWhileTheTextKeepsTheOffer) {
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::doubleRule, 0.3f));
  Run(0.6f);
  RdmCollectRewardPanel& popup = Popup(USD);
  popup.ClaimX2BtnBtn->Press();
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EXPECT_TRUE(popup.isShowIng);
  // Starting the video pays nothing; the credit comes when it ends.
  EXPECT_FLOAT_EQ(Cash(USD), 0.f);
  EndVideo(true);
  EXPECT_FLOAT_EQ(Cash(USD), 0.6f);
  // Doubling changes the stored offer itself, 0.3 to 0.6, while the text written when the popup
  // opened stays.
  EXPECT_FLOAT_EQ(popup.Offered()->value, 0.6f);
  EXPECT_EQ(popup.PayPalPointNumberText()->GetText(), "+0.30");
  EXPECT_FALSE(popup.isShowIng);
  Run(0.6f);
  EXPECT_EQ(hides, 1);
}

TEST_F(RdmCollectRewardPanelTest, VideoCollectPaysOnlyForAFinishedVideo) {
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::ad, 0.5f));
  Run(0.6f);
  RdmCollectRewardPanel& popup = Popup(USD);
  popup.VideoCollectBtnBtn->Press();
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  // false ends the video without its reward.
  EndVideo(false);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Cash(USD), 0.f);
  EXPECT_TRUE(popup.isShowIng) << "closed early: the offer stays";
  EXPECT_TRUE(popup.VideoCollectBtnBtn->IsInteractable());

  // The first video is used up, so the next one has to be loaded before the button can start it.
  ASSERT_TRUE(RunUntil([] { return PlovexNS::RdmSdkAdvertisement::instance()->HasRewardVideo(); }));
  popup.VideoCollectBtnBtn->Press();
  popup.VideoCollectBtnBtn->Press();  // a second tap while the video starts
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  // Both presses together pay 0.5; a payment for each would give 1.
  EXPECT_FLOAT_EQ(Cash(USD), 0.5f);
  Run(0.6f);
  EXPECT_EQ(hides, 1);
}

// A video reward that arrives after the popup was paid another way pays nothing more, not even
// into the popup's next showing.
TEST_F(RdmCollectRewardPanelTest, AVideoRewardAfterADirectCollectPaysNothingMore) {
  // doubleRule shows both buttons, which allows a direct collect while the video is still up.
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::doubleRule, 0.3f));
  Run(0.6f);
  RdmCollectRewardPanel& popup = Popup(USD);
  popup.ClaimX2BtnBtn->Press();
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  // Pays the plain 0.3 and closes the popup, but the video started by the other button is still
  // running.
  popup.NormalCollectBtnBtn->Press();
  EXPECT_FLOAT_EQ(Cash(USD), 0.3f);
  Run(0.6f);
  // The same popup is opened again before that video ends, so its late reward finds an open popup
  // with a new offer.
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::doubleRule, 0.2f));
  EndVideo(true);
  Run(0.6f);
  // Had the old reward been applied to the new offer, the balance would be 0.3 + 0.4 = 0.7.
  EXPECT_FLOAT_EQ(Cash(USD), 0.3f);
  EXPECT_TRUE(popup.isShowIng) << "the new offer waits for its own collect";
  EXPECT_FLOAT_EQ(popup.Offered()->value, 0.2f) << "not doubled by the earlier video";
  popup.NormalCollectBtnBtn->Press();
  // The new offer pays its plain 0.2 on top of the first 0.3.
  EXPECT_FLOAT_EQ(Cash(USD), 0.5f);
}

// An occasion, whether an interstitial is ready, and whether closing must bring up the notice
// panel.
struct CloseCase {
  RdmEventName eventName;
  bool interAvailable;
  bool notice;
};

class CloseOffersTheInterstitial : public RewardPopupScene, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseOffersTheInterstitial, OnlyForOtherOccasionsThanFreePPAndOnlyWithAnInterstitial) {
  const CloseCase& c = GetParam();
  ads->checkAvailableUpdate = false;
  ads->isInterAvailable = c.interAvailable;
  ASSERT_TRUE(Offer(USD, c.eventName, PickCondition::doubleRule, 0.3f));
  RdmCollectRewardPanel& popup = Popup(USD);
  // At 0.6 s the body is open but the close button still has no size. By 1.5 s in all it has
  // appeared and grown to full scale, so the tap can hit it.
  Run(0.6f);
  EXPECT_FLOAT_EQ(popup.CloseBtnBtn->GetGameObject().LocalScale().x, 0.f) << "the close button waits a second";
  Run(0.9f);
  GameObject& close = popup.CloseBtnBtn->GetGameObject();
  EXPECT_FLOAT_EQ(close.LocalScale().x, 1.f);
  Tap(close);
  EXPECT_FALSE(popup.isShowIng);
  EXPECT_EQ(PlovexNS::ShowInterPanel::Panel().isShowIng, c.notice);
  Run(0.6f);
  EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
  // Closing gives up the offer: nothing is paid, though the hide callback still runs.
  EXPECT_FLOAT_EQ(Cash(USD), 0.f);
  EXPECT_EQ(hides, 1);
}

// FreeAm gets the notice, so the exception is FreePP alone and not the free occasions as a group.
// The last case differs from the first only in having no interstitial ready.
INSTANTIATE_TEST_SUITE_P(RewardPopup, CloseOffersTheInterstitial,
                         ::testing::Values(CloseCase{RdmEventName::LevelPP, true, true},
                                           CloseCase{RdmEventName::FreeAm, true, true},
                                           CloseCase{RdmEventName::FreePP, true, false},
                                           CloseCase{RdmEventName::LevelPP, false, false}));

// A screen size and the scale the popup's body must settle at on it.
struct RatioCase {
  Engine::Vector2 screen;
  float bodyScale;
};

class BodyScaleByRatio : public RewardPopupScene, public ::testing::WithParamInterface<RatioCase> {};

// Squat screens get a smaller body; the light keeps turning at 45 degrees a second meanwhile.
TEST_P(BodyScaleByRatio, OpensToItsScaleWithTheLightTurning) {
  // Set before the offer, because the body's scale depends on the screen's shape when it opens.
  Engine::UIScreen::SetSize(GetParam().screen);
  RdmSdkManager::ResetForNewRun();
  ASSERT_TRUE(Offer(USD, RdmEventName::LevelPP, PickCondition::direct, 0.3f));
  RdmCollectRewardPanel& popup = Popup(USD);
  GameObject& body = popup.BackImg()->GetGameObject();
  // Before any frame has run, the body has no size and the dimming layer is clear.
  EXPECT_FLOAT_EQ(body.LocalScale().x, 0.f);
  EXPECT_FLOAT_EQ(popup.BlackImg()->Alpha(), 0.f);
  Run(0.2f);
  EXPECT_GT(body.LocalScale().x, 0.1f);
  EXPECT_GT(popup.BlackImg()->Alpha(), 0.2f);
  // The angle is kept so that only the turn from here on is measured, whatever the light had
  // turned before.
  const float turned = popup.LightImg()->GetGameObject().LocalRotation();
  Run(0.5f);
  EXPECT_FLOAT_EQ(body.LocalScale().x, GetParam().bodyScale);
  EXPECT_FLOAT_EQ(body.LocalScale().y, GetParam().bodyScale);
  EXPECT_FLOAT_EQ(popup.BlackImg()->Alpha(), 0.8f);
  // Half a second at 45 degrees a second is 22.5 degrees.
  EXPECT_NEAR(popup.LightImg()->GetGameObject().LocalRotation() - turned, 45.f * 0.5f, 0.5f);
}

// Width over height decides: 1536/2048 is 0.75 and 1000/1300 about 0.77, both giving 0.8, while
// 1080/1920 is about 0.56 and keeps full size.
INSTANTIATE_TEST_SUITE_P(RewardPopup, BodyScaleByRatio,
                         ::testing::Values(RatioCase{{1536.f, 2048.f}, 0.8f}, RatioCase{{1080.f, 1920.f}, 1.f},
                                           RatioCase{{1000.f, 1300.f}, 0.8f}));

TEST_F(RdmCollectRewardPanelTest, ArgumentsOfAnotherShapeAreLoggedAndThePopupStaysHidden) {
  RdmCollectRewardPanel& popup = Popup(USD);
  // A std::any yields only the exact type it holds, so a string does not pass for the
  // RdmEventName, nor a float for the CanShowResult.
  popup.Show({std::any(std::string("LevelPP")), std::any(0.3f)});
  EXPECT_FALSE(popup.isShowIng);
  EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Engine::Log::RecentContains("it needs {RdmEventName, CanShowResult} and does not appear"));
  // No offer is stored either, so the refused call leaves nothing that could be collected.
  EXPECT_FALSE(popup.Offered().has_value());
}

}  // namespace
}  // namespace RewardPopupTests
