/*
 * Checks what the ad overlay draws from the state of an ad network, and that haptics count success
 * pulses and pass a shake length to a hook. AdOverlay keeps nothing between calls here: each
 * FullScreen or Banner call builds a view from the network, or returns empty when there is nothing
 * on screen. The network moves on in real time, so the test polls it.
 */
#include "platform/services/AdOverlay.h"
#include "platform/services/HapticsPulse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Engine::Services {
namespace {

TEST(AdOverlayTest, CountdownThenCollectAndTheCloseButtonHit) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0;
  options.showSeconds = 0.3;
  // The ad then stays up after its time has run out, which is what lets the "Collect" state be
  // seen.
  options.autoFinish = false;
  StandInAdNetwork network(options);
  EXPECT_FALSE(AdOverlay::FullScreen(network).has_value());
  network.LoadRewarded("u");
  for (int i = 0; i < 1000 && !network.IsRewardedReady("u"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  network.ShowRewarded("u");
  auto view = AdOverlay::FullScreen(network);
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->title, "Rewarded video");
  // The seconds left are rounded up: 0.3 or less shows as "1", and the text is empty once the
  // reward is earned.
  EXPECT_EQ(view->countdown, "1");
  EXPECT_EQ(view->closeLabel, "Close");
  for (int i = 0; i < 2000 && !network.ActiveShow()->rewardEarned; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  view = AdOverlay::FullScreen(network);
  EXPECT_EQ(view->countdown, "");
  EXPECT_EQ(view->closeLabel, "Collect");
  const Rect& button = view->closeButton;
  EXPECT_TRUE(AdOverlay::HitsClose(*view, {button.x + 1, button.y + 1}));
  EXPECT_FALSE(AdOverlay::HitsClose(*view, {10, 10}));
}

TEST(AdOverlayTest, BannerStripAtTheBottomOrTop) {
  StandInAdNetwork network;
  network.CreateBanner("b", BannerPosition::BottomCenter);
  EXPECT_FALSE(AdOverlay::Banner(network).has_value()) << "not shown yet";
  network.ShowBanner("b");
  ASSERT_TRUE(AdOverlay::Banner(network).has_value());
  EXPECT_FLOAT_EQ(AdOverlay::Banner(network)->strip.y, AdOverlay::Height - AdOverlay::BannerHeight);
  // Creating the same unit again moves the banner to the top; y is 0 there and grows downwards.
  network.CreateBanner("b", BannerPosition::TopCenter);
  network.ShowBanner("b");
  EXPECT_FLOAT_EQ(AdOverlay::Banner(network)->strip.y, 0.f);
}

TEST(HapticsPulseTest, RecordsSuccessPulsesAndShakes) {
  HapticsPulse haptics;
  EXPECT_FALSE(haptics.LastPulse().has_value());
  double shook = 0;
  haptics.SetShakeHook([&](double seconds) { shook += seconds; });
  haptics.PlaySuccess();
  haptics.PlaySuccess();
  EXPECT_EQ(haptics.SuccessCount(), 2u);
  EXPECT_TRUE(haptics.LastPulse().has_value());
  EXPECT_DOUBLE_EQ(shook, 2 * HapticsPulse::ShakeSeconds);
  // An empty hook has to be skipped, as calling an empty std::function throws; the pulse still
  // counts.
  haptics.SetShakeHook({});
  haptics.PlaySuccess();
  EXPECT_EQ(haptics.SuccessCount(), 3u);
}

}  // namespace
}  // namespace Engine::Services
