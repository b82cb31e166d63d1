/*
 * Tests the facade between the game and the ad adapter: paying for watched videos, pausing the
 * game under an ad, holding back interstitials after a video, and the countdown panel that leads
 * to one. ShowRewardVideo stores its action in the static RewardAction, and the close of the video
 * runs and clears it if the video was watched. The panel opens only while isInterAvailable is set,
 * a flag refreshed by a poll and by a video's close. Ads end only when a test closes them, and the
 * clock moves only with frames, by default 0.1 s each.
 */
#include "platform/engine/Time.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/ads/facade/ShowInterPanel.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStore.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/sdk/redeem/MemoryPrefs.h"
#include "ui/panels/UIManager.h"

namespace PlovexNS::Testing {
namespace {

using Engine::Services::AdKind;
using Engine::Services::StandInAdNetwork;
using Engine::Services::StandInAdOptions;

// The facade over a started adapter whose ads stay on screen until the test closes them, with the
// countdown panel under a panel root and a redeem module counting watched videos in memory.
class RdmSdkAdvertisementTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    RdmNS::RdmStore::SetPrefs(_prefs);
    StandInAdOptions options;
    options.loadLatencySeconds = 0.01;
    options.showSeconds = 30;
    options.autoFinish = false;
    // Replaces the network the fixture made. It has to be installed before PlovexAd's Init, so
    // that the adapter loads from the same object the tests steer through _ads.
    _ads = std::make_shared<StandInAdNetwork>(options);
    Engine::Services::PlatformServices::Install(std::static_pointer_cast<Engine::Services::AdNetwork>(_ads));

    Engine::GameObject::Create("Dispatcher").AddComponent<MainThreadDispatcher>();
    Engine::GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
    Engine::GameObject& panels = Engine::GameObject::Create("Panels");
    Engine::GameObject& panel = Engine::GameObject::Create("ShowInterPanel", &panels);
    // The panel's parts exist before its component is added, and the panel hangs under the root
    // before the UIManager is, so each finds its children in place.
    Engine::GameObject::Create("Black", &panel).AddComponent<Engine::Image>();
    Engine::GameObject::Create("CountDown", &panel).AddComponent<Engine::Text>();
    panel.AddComponent<ShowInterPanel>();
    panel.SetActive(false);
    panels.AddComponent<Nubo::UIManager>();

    PlovexConfig config;
    config.mediationKey = "key";
    config.rewardPlacementId = "reward-unit";
    config.interstitialPlacementId = "inter-unit";
    config.bannePlacementId = "banner-unit";
    PlovexAd::instance().Init(config);
    _facade = Engine::Handle<RdmSdkAdvertisement>(
        &Engine::GameObject::Create("Ads").AddComponent<RdmSdkAdvertisement>());
    // All three ads must be ready before a test starts: the tests ask for shows at once and read
    // the banner without checking that there is one.
    ASSERT_TRUE(RunUntil([&] {
      return PlovexAd::instance().HasReward() && PlovexAd::instance().HasInterstitial() && _ads->Banner().has_value();
    }));
  }
  void TearDown() override {
    // RewardAction is static and may still hold a lambda that captured a finished test's locals,
    // as after a video closed early, so it is dropped here.
    RdmSdkAdvertisement::RewardAction = nullptr;
    AdsFixture::TearDown();
    // Done after the fixture's own teardown, so the store keeps its preferences while that runs.
    RdmNS::RdmStore::SetPrefs(nullptr);
  }
  bool Showing(AdKind kind) { return _ads->ActiveShow() && _ads->ActiveShow()->kind == kind; }
  // Frames until the game has heard the ad close.
  void CloseAndSettle(bool watched) {
    // Counts lines instead of looking for one, because a close from earlier in the same test would
    // end the wait at once. With one such line already logged, it waits for the second.
    const std::size_t closes = CountLines("show reward close ");
    watched ? _ads->FinishShow() : _ads->CloseShow();
    ASSERT_TRUE(RunUntil([&] { return CountLines("show reward close ") > closes; }));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
  }
  ShowInterPanel& Panel() { return ShowInterPanel::Panel(); }

  std::shared_ptr<RdmNS::Testing::MemoryPrefs> _prefs = std::make_shared<RdmNS::Testing::MemoryPrefs>();
  Engine::Handle<RdmSdkAdvertisement> _facade;
};

TEST_F(RdmSdkAdvertisementTest, BannerShowsAtStartAndTheGamePausesWhileAVideoIsUp) {
  EXPECT_TRUE(_ads->Banner()->visible);
  int paid = 0;
  _facade->ShowRewardVideo("wheel", [&] { ++paid; });
  ASSERT_TRUE(RunUntil([&] { return Engine::Time::TimeScale() == 0.f; }));
  EXPECT_TRUE(Engine::Log::RecentContains("show reward start reward-unit"));
  const double paused = Engine::Time::ScaledTime();
  RunFrames(20);
  // Exact equality is right here: at scale 0 the scaled clock gains nothing, however many frames
  // run.
  EXPECT_EQ(Engine::Time::ScaledTime(), paused);
  CloseAndSettle(true);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(RdmNS::RdmApi::GetShowAdNumber(), 1);
  EXPECT_FALSE(static_cast<bool>(RdmSdkAdvertisement::RewardAction));
}

TEST_F(RdmSdkAdvertisementTest, TwoVideosBackToBackRunOnlyTheLastActionOnce) {
  std::vector<std::string> ran;
  _facade->ShowRewardVideo("first", [&] { ran.push_back("first"); });
  ASSERT_TRUE(RunUntil([&] { return Showing(AdKind::Rewarded) && Engine::Time::TimeScale() == 0.f; }));
  // The second request while the first video is up: no second video is loaded yet, so nothing
  // shows, but the stored action is now the second one.
  _facade->ShowRewardVideo("second", [&] { ran.push_back("second"); });
  RunFrames(3);
  // The request that could not show must not resume the game under the first video.
  EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
  CloseAndSettle(true);
  // The action is looked up when the video closes, not when it was asked for, so the first video
  // runs the second request's action and the first action never runs.
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_EQ(RdmNS::RdmApi::GetShowAdNumber(), 1);
}

TEST_F(RdmSdkAdvertisementTest, AVideoClosedEarlyPaysNothingAndStillBlocksInterstitials) {
  int paid = 0;
  _facade->ShowRewardVideo("wheel", [&] { ++paid; });
  ASSERT_TRUE(RunUntil([&] { return Showing(AdKind::Rewarded); }));
  CloseAndSettle(false);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(RdmNS::RdmApi::GetShowAdNumber(), 0);
  EXPECT_TRUE(static_cast<bool>(RdmSdkAdvertisement::RewardAction)) << "kept until the next request replaces it";
  // The block starts at about five seconds when the video closes; the margin allows for the frames
  // run since.
  EXPECT_GT(_facade->_disableInterTimer, 4.f);
  _facade->ShowInter();
  // Half a second, well inside the block, so the request above must have been dropped.
  RunFrames(5);
  EXPECT_FALSE(Showing(AdKind::Interstitial));
  RunFrames(50);  // 5 s of scaled time
  _facade->ShowInter();
  ASSERT_TRUE(RunUntil([&] { return Showing(AdKind::Interstitial) && Engine::Time::TimeScale() == 0.f; }));
  _ads->CloseShow();
  // CloseAndSettle counts closes of rewarded videos, which an interstitial does not log, so the
  // wait here is for the clock to resume.
  ASSERT_TRUE(RunUntil([] { return Engine::Time::TimeScale() == 1.f; }));
  EXPECT_TRUE(Engine::Log::RecentContains("Interstitial dismiss inter-unit"));
}

TEST_F(RdmSdkAdvertisementTest, CountdownShowsTheInterstitialOneAndAHalfSecondsLater) {
  RunFrames(35);  // the 3-second poll has seen the interstitial
  ASSERT_TRUE(_facade->isInterAvailable);
  // An interstitial is available, so it is the popup's name alone that refuses the offer.
  EXPECT_FALSE(_facade->OfferInterAfterPopupClose("FreePP"));
  EXPECT_FALSE(Panel().isShowIng);
  ASSERT_TRUE(_facade->OfferInterAfterPopupClose("GiftBox"));
  EXPECT_TRUE(Panel().isShowIng);
  EXPECT_EQ(Panel().CountDownText()->GetText(), "3");
  const double opened = Engine::Time::ScaledTime();
  std::vector<std::string> labels;
  ASSERT_TRUE(RunUntil([&] {
    const std::string& now = Panel().CountDownText()->GetText();
    // Records a label only when it changes, so a skipped number or a countdown running twice shows
    // up in the sequence.
    if (labels.empty() || labels.back() != now) labels.push_back(now);
    return Showing(AdKind::Interstitial);
  }));
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_FALSE(Panel().isShowIng);
  // Measured in scaled time; the margin of 0.25 s leaves room for the 0.1 s frames.
  EXPECT_NEAR(Engine::Time::ScaledTime() - opened, 1.5, 0.25);
  EXPECT_NEAR(Panel().BlackImg()->GetColor().a, ShowInterPanel::BlackAlpha, 1e-4);
}

// Shown again while it counts, the panel starts over: one countdown, one interstitial, 1.5 s after
// the second opening.
TEST_F(RdmSdkAdvertisementTest, ShowingTheCountdownAgainStartsItOver) {
  RunFrames(35);
  ASSERT_TRUE(_facade->isInterAvailable);
  // RunUntil steps by this, and the finer frames allow the tighter 0.15 s margin below.
  _frameDelta = 0.05f;
  for (const char* reopenAt : {"3", "2", "1"}) {
    SCOPED_TRACE(reopenAt);
    ASSERT_TRUE(_facade->OfferInterAfterPopupClose("GiftBox"));
    ASSERT_TRUE(RunUntil([&] { return Panel().CountDownText()->GetText() == reopenAt && Panel().isShowIng; }));
    // Moves 0.1 s past the change of label, so the second opening falls in the middle of a step.
    RunFrames(2, 0.05f);
    ASSERT_TRUE(_facade->OfferInterAfterPopupClose("GiftBox"));
    const double reopened = Engine::Time::ScaledTime();
    std::vector<std::string> labels;
    ASSERT_TRUE(RunUntil([&] {
      const std::string& now = Panel().CountDownText()->GetText();
      if (labels.empty() || labels.back() != now) labels.push_back(now);
      return Showing(AdKind::Interstitial);
    }));
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(Engine::Time::ScaledTime() - reopened, 1.5, 0.15);
    _ads->CloseShow();
    ASSERT_TRUE(RunUntil([] { return Engine::Time::TimeScale() == 1.f; }));
    ASSERT_TRUE(RunUntil([&] { return _facade->HasInter(); }));
    // Nothing left counting: no second interstitial is asked for.
    RunFrames(40, 0.05f);
    // The 40 frames are 2 s, longer than a whole countdown, so one left over from the first
    // opening would have shown its ad by now.
    EXPECT_FALSE(_ads->ActiveShow().has_value());
    EXPECT_FALSE(Panel().isShowIng);
    // Refreshes the flag directly instead of waiting for the poll, since the next round needs the
    // offer accepted at once.
    _facade->UpdateFullScreenAvailable();
    // The log keeps growing over the rounds: "3" is at position 0 of "321" and expects 1 line, "2"
    // expects 2 and "1" expects 3.
    EXPECT_EQ(CountLines("show Interstitial with "), static_cast<std::size_t>(std::string("321").find(reopenAt) + 1));
  }
}

TEST_F(RdmSdkAdvertisementTest, CountdownWithinFiveSecondsOfAVideoClosesWithoutAnInterstitial) {
  _facade->ShowRewardVideo("wheel", [] {});
  ASSERT_TRUE(RunUntil([&] { return Showing(AdKind::Rewarded); }));
  CloseAndSettle(true);
  ASSERT_TRUE(_facade->isInterAvailable) << "the close polled";
  // The offer is accepted even inside the block after a video; the block is applied only when the
  // countdown ends.
  ASSERT_TRUE(_facade->OfferInterAfterPopupClose("GiftBox"));
  RunFrames(25);
  EXPECT_FALSE(Panel().isShowIng);
  // 35 frames make 3.5 s, past the 1.5 s countdown but still within the five seconds, so the
  // absent ad is due to the block.
  RunFrames(10);
  EXPECT_FALSE(_ads->ActiveShow().has_value());
}

TEST_F(RdmSdkAdvertisementTest, NoInterstitialKnownKeepsThePanelHidden) {
  // SetUp has waited for a loaded interstitial, but the poll has not seen it yet, so the flag
  // decides here and not the ad.
  EXPECT_FALSE(_facade->isInterAvailable);
  _facade->checkAvailableUpdate = false;
  EXPECT_FALSE(_facade->OfferInterAfterPopupClose("GiftBox"));
  // Opened without the facade, the panel still has to refuse by itself.
  ShowInterPanel::ShowPanel();
  EXPECT_FALSE(Panel().isShowIng);
  EXPECT_FALSE(Panel().GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace PlovexNS::Testing
