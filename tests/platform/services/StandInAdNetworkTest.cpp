/*
 * Drives the simulated ad network through loading, showing, closing and failing, and checks the
 * callbacks it sends. Those arrive on the network's own thread, so a Recorder collects them under
 * a lock and the test waits for a number of events before it looks. The usual order is
 * SetCallbacks, a load, a wait for the result, then a show. Further tests cover option values out
 * of range, banners, and a network destroyed from within its own callback.
 */
#include "platform/services/StandInAdNetwork.h"

#include "platform/log/Log.h"
#include "platform/services/StandInAttribution.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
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
  // Runs parallel to events: entry i is the thread that delivered event i.
  std::vector<std::thread::id> threads;

  void Add(std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  // Returns true once at least count events have come in since the start, not count new ones, and
  // false after ten seconds. The predicate is checked before sleeping, so events that came earlier
  // are not missed.
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return events.size() >= count; });
  }
  // Returns a copy made under the lock, so the caller can compare it while the network's thread
  // goes on adding.
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }

  // Each event becomes its name, then the unit, then the code if there is one, as in
  // "rewardedLoadFailed unit-r 503". Callbacks not set here leave no trace in events.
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

// Times short enough for a test but not zero. The auto finish decides whether a show ends by
// itself or has to be closed by the test.
StandInAdOptions Fast(bool autoFinish) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0.01;
  options.showSeconds = 0.05;
  options.autoFinish = autoFinish;
  options.seed = 7;
  return options;
}

// What the stand-ins' options read from settings outside their meaning: negative times and
// counts, shares past 1, codes and seeds past their integer type, times that overflow a clock.
TEST(StandInAdNetworkTest, SettingsOutsideTheirRangeGiveTheDefaultsWithAWarning) {
  struct Case {
    const char* name;
    const char* value;
    // Reads the one option a case is about. Every result becomes a double so that one column fits
    // all of them; a double holds any 32-bit integer exactly.
    std::function<double(const StandInAdOptions&, const StandInAttributionOptions&)> seen;
    double expected;
  };
  const auto latency = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return o.loadLatencySeconds; };
  const auto fill = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return o.fillRate; };
  const auto noFill = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return double(o.noFillCode); };
  const auto failLoads = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return double(o.failLoads); };
  const auto failCode = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return double(o.failCode); };
  const auto show = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return o.showSeconds; };
  const auto seed = [](const StandInAdOptions& o, const StandInAttributionOptions&) { return double(o.seed); };
  const auto delay = [](const StandInAdOptions&, const StandInAttributionOptions& a) { return a.delaySeconds; };
  // Some values would turn into the default if merely cut to 32 bits: 4294967500 is 2^32 + 204,
  // which leaves 204, and 4294967296 leaves 0. For these the expected number alone proves little,
  // and the warning below shows that the range was really checked. 2147483648 and -2147483649 lie
  // one step past the ends of a 32-bit int.
  const Case cases[] = {
      {"ads.load_latency", "-1", latency, 1},        {"ads.load_latency", "1e300", latency, 1},
      {"ads.fill_rate", "1.5", fill, 1},             {"ads.fill_rate", "-0.1", fill, 1},
      {"ads.no_fill_code", "4294967500", noFill, 204}, {"ads.fail_loads", "-3", failLoads, 0},
      {"ads.fail_loads", "2147483648", failLoads, 0}, {"ads.fail_code", "-2147483649", failCode, 500},
      {"ads.show_seconds", "1e20", show, 5},         {"ads.show_seconds", "-5", show, 5},
      {"ads.seed", "-1", seed, 0},                   {"ads.seed", "4294967296", seed, 0},
      {"attribution.delay", "-2", delay, 2},         {"attribution.delay", "1e300", delay, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // New for each case, so a value set by the case before cannot add its own warning or result.
    Settings settings;
    StandInAdOptions::Register(settings);
    StandInAttributionOptions::Register(settings);
    ASSERT_TRUE(settings.SetCommandLine(c.name, c.value));
    // Cleared after the value is set, so the warning must come from the FromSettings calls.
    Log::ClearRecent();
    const StandInAdOptions ads = StandInAdOptions::FromSettings(settings);
    const StandInAttributionOptions attribution = StandInAttributionOptions::FromSettings(settings);
    EXPECT_EQ(c.seen(ads, attribution), c.expected);
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning,
                                    "setting " + std::string(c.name) + ": \"" + c.value + "\" from --set is outside"));
  }
  // The edges of the ranges are values, not mistakes.
  Settings settings;
  StandInAdOptions::Register(settings);
  // The lowest fill rate, the largest unsigned 32-bit seed and the smallest 32-bit int: each must
  // come through unchanged and without a warning.
  ASSERT_TRUE(settings.LoadText("ads.fill_rate = 0\nads.seed = 4294967295\nads.fail_code = -2147483648\n"));
  Log::ClearRecent();
  const StandInAdOptions edges = StandInAdOptions::FromSettings(settings);
  EXPECT_EQ(edges.fillRate, 0);
  EXPECT_EQ(edges.seed, 4294967295u);
  EXPECT_EQ(edges.failCode, -2147483648);
  EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 0u);
}

TEST(StandInAdNetworkTest, LoadFillsOnTheNetworksOwnThreadAndAutoFinishedShowPays) {
  Recorder recorder;
  StandInAdNetwork network(Fast(true));
  network.SetCallbacks(recorder.Callbacks());
  network.Initialize();
  network.LoadRewarded("unit-r");
  // Two events: "initialized" and the load result.
  ASSERT_TRUE(recorder.WaitFor(2));
  EXPECT_TRUE(network.IsRewardedReady("unit-r"));
  network.ShowRewarded("unit-r");
  // Checked right after the call, without a wait: the ad is taken when the show is requested, not
  // when it is displayed or hidden.
  EXPECT_FALSE(network.IsRewardedReady("unit-r")) << "a shown ad is used up";
  // The count runs from the start: two events before the show, then displayed, reward and hidden.
  // The reward comes before the hide, so a listener knows the outcome by the time the ad closes.
  ASSERT_TRUE(recorder.WaitFor(5));
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"initialized", "rewardedLoaded unit-r", "rewardedDisplayed unit-r",
                                                         "rewardReceived unit-r", "rewardedHidden unit-r"}));
  for (const auto& id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_FALSE(network.ActiveShow().has_value());
}

TEST(StandInAdNetworkTest, ClosedBeforeTheEndGivesNoReward) {
  Recorder recorder;
  StandInAdOptions options = Fast(false);
  // Far longer than the test takes, so the show cannot reach its end before CloseShow.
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
  // A loose bound: nearly 30 seconds should be left, but a slow machine must not make the test
  // fail.
  EXPECT_GT(show->secondsLeft, 1.0);
  EXPECT_TRUE(network.CloseShow());
  // The third event follows loaded and displayed; since the show was cut short, it is the hide and
  // not a reward.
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
  // Nothing is loaded yet, so the show fails with code -1. Initialize is not called in this test,
  // so this failure is the first event.
  network.ShowRewarded("unit-r");
  ASSERT_TRUE(recorder.WaitFor(1));
  // The failure count is used up load by load: the first two of the three fail with 503 and the
  // third fills.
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
  // An empty fill reports the default no-fill code 204, a different option from the code used by
  // failLoads.
  EXPECT_EQ(recorder.Events().front(), "rewardedLoadFailed u 204");
  EXPECT_FALSE(network.IsRewardedReady("u"));
}

TEST(StandInAdNetworkTest, BannerIsAStripShownAndHidden) {
  Recorder recorder;
  StandInAdNetwork network(Fast(true));
  network.SetCallbacks(recorder.Callbacks());
  // Set before the banner exists; the colour has to be remembered for the unit and applied when it
  // is created.
  network.SetBannerBackgroundColor("b", "#FFFFFF");
  network.CreateBanner("b", BannerPosition::BottomCenter);
  ASSERT_TRUE(recorder.WaitFor(1));
  ASSERT_TRUE(network.Banner().has_value());
  // Loading alone does not show a banner; it stays hidden until ShowBanner.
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
  // A shared pointer to a shared pointer, so the callback can let go of the network through its
  // own copy. It closes a cycle: the network holds the callbacks, they hold this, and this holds
  // the network. Only the reset inside the callback breaks it.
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
  // The local struct holds a copy of the captured pointer as well, so it is emptied along with
  // owner.
  callbacks = {};
  owner.reset();  // the callbacks the network holds are the last owner now
  // Has to come before the next line, which gives up the test's own pointer to the network.
  network->Initialize();
  network.reset();
  std::unique_lock lock(mutex);
  // The flag is tested before sleeping, so a callback that has already run is still noticed. The
  // time limit turns a callback that never gets this far into a failure instead of a hang.
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return dropped; }));
}

}  // namespace
}  // namespace Engine::Services
