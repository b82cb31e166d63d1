#include "platform/services/StandInAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Services {
namespace {

// Records every callback with the thread it came on.
struct Recorder {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;

  void Add(std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return events.size() >= count; });
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }

  AdNetworkCallbacks Callbacks() {
    AdNetworkCallbacks c;
    c.initialized = [this] { Add("initialized"); };
    c.rewardedLoaded = [this](const std::string& u) { Add("rewardedLoaded " + u); };
    c.rewardedLoadFailed = [this](const std::string& u, int code) { Add("rewardedLoadFailed " + u + " " + std::to_string(code)); };
    c.rewardedDisplayFailed = [this](const std::string& u, int code) { Add("rewardedDisplayFailed " + u + " " + std::to_string(code)); };
    c.rewardedDisplayed = [this](const std::string& u) { Add("rewardedDisplayed " + u); };
    c.rewardedClicked = [this](const std::string& u) { Add("rewardedClicked " + u); };
    c.rewardReceived = [this](const std::string& u) { Add("rewardReceived " + u); };
    c.rewardedHidden = [this](const std::string& u) { Add("rewardedHidden " + u); };
    c.interstitialLoaded = [this](const std::string& u) { Add("interstitialLoaded " + u); };
    c.interstitialHidden = [this](const std::string& u) { Add("interstitialHidden " + u); };
    c.interstitialDisplayed = [this](const std::string& u) { Add("interstitialDisplayed " + u); };
    c.bannerLoaded = [this](const std::string& u) { Add("bannerLoaded " + u); };
    return c;
  }
};

StandInAdOptions Fast(bool autoFinish) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0.01;
  options.showSeconds = 0.05;
  options.autoFinish = autoFinish;
  options.seed = 7;
  return options;
}

TEST(StandInAdNetworkTest, LoadFillsOnTheNetworksOwnThreadAndAutoFinishedShowPays) {
  Recorder recorder;
  StandInAdNetwork network(Fast(true));
  network.SetCallbacks(recorder.Callbacks());
  network.Initialize();
  network.LoadRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(2));
  EXPECT_TRUE(network.IsRewardedReady("unit-r"));
  network.ShowRewarded("unit-r");
  EXPECT_FALSE(network.IsRewardedReady("unit-r")) << "a shown ad is used up";
  ASSERT_TRUE(recorder.WaitFor(5));
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"initialized", "rewardedLoaded unit-r", "rewardedDisplayed unit-r",
                                                         "rewardReceived unit-r", "rewardedHidden unit-r"}));
  for (const auto& id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_FALSE(network.ActiveShow().has_value());
}

TEST(StandInAdNetworkTest, ClosedBeforeTheEndGivesNoReward) {
  Recorder recorder;
  StandInAdOptions options = Fast(false);
  options.showSeconds = 30;
  StandInAdNetwork network(options);
  network.SetCallbacks(recorder.Callbacks());
  network.LoadRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(1));
  network.ShowRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(2));
  const auto show = network.ActiveShow();
  ASSERT_TRUE(show.has_value());
  EXPECT_EQ(show->kind, AdKind::Rewarded);
  EXPECT_FALSE(show->rewardEarned);
  EXPECT_GT(show->secondsLeft, 1.0);
  EXPECT_TRUE(network.CloseShow());
  ASSERT_TRUE(recorder.WaitFor(3));
  EXPECT_EQ(recorder.Events().back(), "rewardedHidden unit-r");
  EXPECT_FALSE(network.CloseShow()) << "nothing on screen any more";
}

TEST(StandInAdNetworkTest, FailSwitchAndNotReadyShow) {
  Recorder recorder;
  StandInAdOptions options = Fast(true);
  options.failLoads = 2;
  options.failCode = 503;
  StandInAdNetwork network(options);
  network.SetCallbacks(recorder.Callbacks());
  network.ShowRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(1));
  for (int i = 0; i < 3; ++i) network.LoadRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(4));
  EXPECT_EQ(recorder.Events(),
            (std::vector<std::string>{"rewardedDisplayFailed unit-r -1", "rewardedLoadFailed unit-r 503",
                                      "rewardedLoadFailed unit-r 503", "rewardedLoaded unit-r"}));
}

TEST(StandInAdNetworkTest, NoFillAtFillRateZero) {
  Recorder recorder;
  StandInAdOptions options = Fast(true);
  options.fillRate = 0;
  StandInAdNetwork network(options);
  network.SetCallbacks(recorder.Callbacks());
  network.LoadRewarded("u");
  ASSERT_TRUE(recorder.WaitFor(1));
  EXPECT_EQ(recorder.Events().front(), "rewardedLoadFailed u 204");
  EXPECT_FALSE(network.IsRewardedReady("u"));
}

TEST(StandInAdNetworkTest, BannerIsAStripShownAndHidden) {
  Recorder recorder;
  StandInAdNetwork network(Fast(true));
  network.SetCallbacks(recorder.Callbacks());
  network.SetBannerBackgroundColor("b", "#FFFFFF");
  network.CreateBanner("b", BannerPosition::BottomCenter);
  ASSERT_TRUE(recorder.WaitFor(1));
  ASSERT_TRUE(network.Banner().has_value());
  EXPECT_FALSE(network.Banner()->visible);
  EXPECT_EQ(network.Banner()->backgroundColor, "#FFFFFF");
  network.ShowBanner("b");
  EXPECT_TRUE(network.Banner()->visible);
  network.HideBanner("b");
  EXPECT_FALSE(network.Banner()->visible);
  EXPECT_EQ(network.GetAdInfo("b")->networkName, StandInAdNetwork::NetworkName);
  EXPECT_FALSE(network.GetAdInfo("never-loaded").has_value());
}

// A callback may drop the last owner of the network (a game tearing its ads down from a listener):
// the network's thread then cannot join itself and must leave without touching it.
TEST(StandInAdNetworkTest, ACallbackDroppingTheLastOwnerEndsTheThreadCleanly) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0;
  auto network = std::make_shared<StandInAdNetwork>(options);
  auto owner = std::make_shared<std::shared_ptr<StandInAdNetwork>>(network);
  std::mutex mutex;
  std::condition_variable changed;
  bool dropped = false;
  AdNetworkCallbacks callbacks;
  callbacks.initialized = [owner, &mutex, &changed, &dropped] {
    owner->reset();
    const std::lock_guard lock(mutex);
    dropped = true;
    changed.notify_all();
  };
  network->SetCallbacks(callbacks);
  callbacks = {};
  owner.reset();  // the callbacks the network holds are the last owner now
  network->Initialize();
  network.reset();
  std::unique_lock lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return dropped; }));
}

}  // namespace
}  // namespace Engine::Services
