/*
 * Drives the mediation adapter against an ad network that reports from its own thread, and checks
 * loading, retries, showing, the banner and how events reach the game. Network events are queued
 * on MainThreadDispatcher and reach the listener in a later frame, so tests alternate between
 * running frames and waiting for the other thread. The network has to be installed before Init,
 * and the dispatcher has to exist before anything is queued. Retry delays are measured in scaled
 * game time, which advances only with the frames a test runs.
 */
#include "platform/engine/Time.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/MediationAdapter.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/PlovexBase.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace PlovexNS::Testing {
namespace {

using Engine::Services::AdNetwork;
using Engine::Services::StandInAdNetwork;
using Engine::Services::StandInAdOptions;

// One listener call, kept with its time and thread so tests can check when and where it arrived as
// well as its order.
struct Call {
  std::string what;
  double time;  // scaled
  std::thread::id thread;
};

// The list has no lock, because the listener is expected to be called only on the main thread, the
// one that also reads it.
struct RecordingRewardListener : PlovexRewardedVideoListener {
  std::vector<Call> calls;
  void Add(std::string what) { calls.push_back({std::move(what), Engine::Time::ScaledTime(), std::this_thread::get_id()}); }
  void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& info) override {
    Add("start " + unitId + " " + info.GetNetworkFirmId() + " " + info.GetAdSourceId());
  }
  void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string&) override {
    Add("fail " + unitId + " " + code);
  }
  void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward, const CallbackInfo&) override {
    Add("closed " + unitId + (isReward ? " True" : " False"));
  }
  void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo&) override { Add("click " + unitId); }
};

// Forwards to the stand-in and notes the scaled time of every load asked on the main thread.
class TimedNetwork : public StandInAdNetwork {
 public:
  TimedNetwork(StandInAdOptions options, std::thread::id mainThread) : StandInAdNetwork(options), _main(mainThread) {}
  void LoadRewarded(const std::string& unitId) override {
    {
      std::lock_guard lock(mutex);
      // A load asked from another thread is stored as -1, so it still counts but its entry must
      // not be used as a time.
      loads.push_back(std::this_thread::get_id() == _main ? Engine::Time::ScaledTime() : -1.0);
    }
    // Called after the lock is released, so the mutex guards just the list and is not held while
    // the network does its work.
    StandInAdNetwork::LoadRewarded(unitId);
  }
  // Counts the load results after the adapter's handlers have run (so a retry is queued).
  void SetCallbacks(Engine::Services::AdNetworkCallbacks callbacks) override {
    auto failed = callbacks.rewardedLoadFailed;
    // The adapter's handler runs first and the count rises after it. Counting earlier would let a
    // test advance game time before the retry is queued, and the measured wait would come out too
    // long.
    callbacks.rewardedLoadFailed = [this, failed](const std::string& unitId, int code) {
      failed(unitId, code);
      ++results;
    };
    auto loaded = callbacks.rewardedLoaded;
    callbacks.rewardedLoaded = [this, loaded](const std::string& unitId) {
      loaded(unitId);
      ++results;
    };
    StandInAdNetwork::SetCallbacks(std::move(callbacks));
  }
  std::vector<double> Loads() {
    std::lock_guard lock(mutex);
    return loads;
  }
  // Every load asked so far has had its result handled.
  bool Settled() {
    std::lock_guard lock(mutex);
    return results.load() >= static_cast<int>(loads.size());
  }
  std::mutex mutex;
  std::vector<double> loads;
  // Raised on the thread that delivers the results and read by the test's thread, hence atomic.
  std::atomic<int> results = 0;

 private:
  std::thread::id _main;
};

class MediationAdapterTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    PlovexBase::SetDebug(true);
    // MainThreadDispatcher::Enqueue throws when no dispatcher exists, so this one is created
    // before the adapter can receive an event.
    Engine::GameObject::Create("Dispatcher").AddComponent<MainThreadDispatcher>();
    _adapter = std::make_shared<MediationAdapter>();
    PlovexAd::SetInstance(_adapter);
    _listener = std::make_shared<RecordingRewardListener>();
    _adapter->SetPlovexRewardedVideoListener(_listener);
  }
  PlovexConfig Config(std::string reward = "reward-unit", std::string inter = "inter-unit") {
    PlovexConfig config;
    config.mediationKey = "med-key";
    config.rewardPlacementId = reward;
    config.interstitialPlacementId = inter;
    config.bannePlacementId = "banner-unit";
    return config;
  }
  // Replaces both the fixture's pointer and the installed service, so that tests control the same
  // network the adapter uses. Call it before Init.
  void UseNetwork(std::shared_ptr<StandInAdNetwork> network) {
    _ads = std::move(network);
    Engine::Services::PlatformServices::Install(std::static_pointer_cast<AdNetwork>(_ads));
  }
  // The network's thread has set every ad kind up (the banner made, a show asked for carried out):
  // the banner exists from its colour on, before it is created and shown.
  static bool SetUpFinished() { return Engine::Log::RecentContains("ss:mediation ad set-up finished"); }
  std::shared_ptr<MediationAdapter> _adapter;
  std::shared_ptr<RecordingRewardListener> _listener;
};

TEST_F(MediationAdapterTest, ListenerCallsComeOnTheMainThreadAFrameAfterTheNetworksThreadFired) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0;
  // A long show that does not finish by itself keeps the close event out, so the start is the only
  // call recorded.
  options.showSeconds = 30;
  options.autoFinish = false;
  UseNetwork(std::make_shared<StandInAdNetwork>(options));
  _adapter->Init(Config());
  ASSERT_TRUE(RunUntil([&] { return _adapter->HasReward(); }));
  _adapter->ShowReward("wheel");
  // The world stands still until the network's thread has reported the display and queued the
  // game's call (the report is logged just before the call is queued).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame runs in this loop, so the queued call stays pending. Both conditions are needed: the
  // log line alone may appear just before the queueing, and a pending entry alone does not say
  // that the show has started.
  while (!Engine::Log::RecentContains("ss:[BaseRewardListener]Reward play start!reward-unit") ||
         MainThreadDispatcher::Pending() == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The network has already reported the start, so an empty list proves that the listener is not
  // called directly from the network's thread.
  EXPECT_TRUE(_listener->calls.empty());
  _world->RunFrame(0.1f);
  EXPECT_TRUE(_listener->calls.empty()) << "queued this frame, called the next";
  _world->RunFrame(0.1f);
  ASSERT_EQ(_listener->calls.size(), 1u);
  EXPECT_EQ(_listener->calls[0].what, "start reward-unit standin reward-unit");
  EXPECT_EQ(_listener->calls[0].thread, std::this_thread::get_id());
}

TEST_F(MediationAdapterTest, RewardIsTrueOnlyWhenEarnedAndEveryShowReloads) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0.01;
  options.showSeconds = 30;
  options.autoFinish = false;
  UseNetwork(std::make_shared<StandInAdNetwork>(options));
  _adapter->Init(Config());
  ASSERT_TRUE(RunUntil([&] { return _adapter->HasReward(); }));
  _adapter->ShowReward("wheel");
  // Waiting for the start call as well fixes the numbering: each show adds a start and a close, so
  // the closes land at indexes 1, 3 and 5.
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value() && !_listener->calls.empty(); }));
  _ads->CloseShow();  // early
  // HasReward turning true again shows that the reload after the close succeeded, which the next
  // show depends on.
  ASSERT_TRUE(RunUntil([&] { return _listener->calls.size() == 2 && _adapter->HasReward(); }));
  EXPECT_EQ(_listener->calls[1].what, "closed reward-unit False");

  _adapter->ShowReward("wheel");
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value(); }));
  // Finishing earns the reward and closes the show, whereas CloseShow ends it without one.
  _ads->FinishShow();
  ASSERT_TRUE(RunUntil([&] { return _listener->calls.size() == 4 && _adapter->HasReward(); }));
  EXPECT_EQ(_listener->calls[3].what, "closed reward-unit True");

  // A second showing starts again from false.
  _adapter->ShowReward("wheel");
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value(); }));
  _ads->CloseShow();
  ASSERT_TRUE(RunUntil([&] { return _listener->calls.size() == 6; }));
  EXPECT_EQ(_listener->calls[5].what, "closed reward-unit False");
  // One load from Init and one after each of the three shows.
  EXPECT_EQ(CountLines("ss:[reward]try to load reward reward-unit"), 4u);
}

TEST_F(MediationAdapterTest, FailedLoadsWaitTwoFourEightUpToSixtyFourAndASuccessResets) {
  StandInAdOptions options;
  options.loadLatencySeconds = 0;
  // Loads 0 to 6 fail and load 7 succeeds, which gives the seven waits checked below.
  options.failLoads = 7;
  options.failCode = 500;
  auto network = std::make_shared<TimedNetwork>(options, std::this_thread::get_id());
  UseNetwork(network);
  _adapter->Init(Config("reward-unit", ""));
  // Small frames keep the rounding small: a retry can start only on a frame, and the 0.2 s
  // tolerance below equals four of them.
  _frameDelta = 0.05f;
  // Game time waits for the network's thread after every load, so its latency never counts.
  const auto settledFrames = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      while (!network->Settled() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
      _world->RunFrame(_frameDelta);
    }
    return true;
  };
  // The first load comes from the network's thread once it has initialised, before any frame.
  const auto start = std::chrono::steady_clock::now();
  // No frame runs here, so the first failure is handled at game time 0 and the first wait is
  // counted from there.
  while (network->Loads().empty() || !network->Settled()) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    std::this_thread::yield();
  }
  // The waits add up to 2+4+8+16+32+64+64 = 190 s of game time, about 3800 frames.
  ASSERT_TRUE(settledFrames([&] { return _adapter->HasReward(); }));
  // Set before the show, because the close triggers the reload that is meant to fail.
  network->FailNextLoads(1, 500);
  _adapter->ShowReward("wheel");
  ASSERT_TRUE(RunUntil([&] { return !_listener->calls.empty() && _listener->calls.back().what == "closed reward-unit True"; }));
  // Ten loads: the first, seven retries, the reload at the close and its one retry.
  ASSERT_TRUE(settledFrames([&] { return network->Loads().size() == 10 && _adapter->HasReward(); }));
  const std::vector<double> loads = network->Loads();
  const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < waits.size(); ++i) {
    // loads[0] was asked off the main thread and holds -1, so 0 stands for its time. After that,
    // load 1 at about 2 s and load 2 at about 6 s give a gap of 4.
    const double gap = loads[i + 1] - (i == 0 ? 0.0 : loads[i]);
    EXPECT_GE(gap, waits[i]) << "retry " << i + 1;
    EXPECT_LT(gap, waits[i] + 0.2) << "retry " << i + 1;
  }
  // Load 8 comes at the close on the network's thread (the game hears of the close one frame
  // later) and fails; load 9 is its retry 2 s later, not 64.
  ASSERT_EQ(_listener->calls.back().what, "closed reward-unit True");
  // Load 8 also holds -1, so the time of the close call is used instead. That call arrives
  // slightly after the failed load, so the difference may fall a little below 2 s, and the range
  // allows for both sides.
  const double sinceClose = loads[9] - _listener->calls.back().time;
  EXPECT_GT(sinceClose, 1.8);
  EXPECT_LT(sinceClose, 2.2);
  // Seven failures before the first success and one after the close.
  EXPECT_EQ(CountLines("ss:[BaseRewardListener]onRewardedVideoAdLoadFail reward-unit 500 "), 8u);
}

TEST_F(MediationAdapterTest, UnitIdsOfThreeCharactersTurnTheirKindOff) {
  // Three characters is the longest id tried that counts as off; four already load, as the
  // interstitial shows.
  _adapter->Init(Config("abc", "abcd"));
  ASSERT_TRUE(RunUntil([&] { return _adapter->HasInterstitial(); }));
  // Extra frames give a reward load the chance to appear, so the check below does not pass merely
  // by being early.
  RunFrames(5);
  EXPECT_FALSE(_adapter->HasReward());
  _adapter->ShowReward("wheel");
  RunFrames(3);
  EXPECT_FALSE(_ads->ActiveShow().has_value());
  // A kind that is turned off is reported as FAILED, the banner and interstitial as SUCCESS.
  EXPECT_EQ(_adapter->GetLoadingStatusSummary(),
            (std::map<std::string, std::string>{{"banner", "SUCCESS"}, {"inter", "SUCCESS"}, {"reward", "FAILED"}}));
}

TEST_F(MediationAdapterTest, BannerStaysAtTheBottomCentreAndShowsAgainAfterRemove) {
  _adapter->Init(Config());
  ASSERT_TRUE(RunUntil(SetUpFinished));
  // The requested position has no effect: TOP still leaves the banner at the bottom centre. With
  // set-up finished, the change is visible without running a frame.
  _adapter->ShowOrReShowBanner(BannerPos::TOP);
  EXPECT_TRUE(_ads->Banner()->visible);
  EXPECT_EQ(_ads->Banner()->position, Engine::Services::BannerPosition::BottomCenter);
  EXPECT_EQ(_ads->Banner()->backgroundColor, "#FFFFFF");
  _adapter->RemoveBanner();
  // Removing hides the banner but keeps the object, so it can still be read here and shown again.
  EXPECT_FALSE(_ads->Banner()->visible);
  _adapter->ShowOrReShowBanner(BannerPos::BOTTOM);
  EXPECT_TRUE(_ads->Banner()->visible);
}

TEST_F(MediationAdapterTest, ABannerAskedForBeforeTheNetworkIsUpShowsOnceMade) {
  // The adapter has to remember this request, since there is no banner to show until Init has set
  // the network up.
  _adapter->ShowOrReShowBanner(BannerPos::BOTTOM);
  _adapter->Init(Config());
  ASSERT_TRUE(RunUntil(SetUpFinished));
  ASSERT_TRUE(_ads->Banner().has_value());
  EXPECT_TRUE(_ads->Banner()->visible);
}

TEST_F(MediationAdapterTest, WithoutAKeyNothingStarts) {
  PlovexConfig config = Config();
  config.mediationKey = "";
  _adapter->Init(config);
  // The frames give a start that should not happen time to show itself.
  RunFrames(10);
  EXPECT_FALSE(_ads->IsInitialized());
  EXPECT_FALSE(_adapter->HasReward());
  EXPECT_FALSE(_adapter->HasInterstitial());
  EXPECT_TRUE(Engine::Log::RecentContains("ss:no mediation key configured"));
}

// Uses no fixture, so no dispatcher is created for it, and Exists also confirms that none is left
// over from earlier tests.
TEST(MainThreadDispatcherTest, AskingWithoutADispatcherFails) {
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  EXPECT_THROW(MainThreadDispatcher::Enqueue([] { return Engine::Routine(); }), std::logic_error);
}

}  // namespace
}  // namespace PlovexNS::Testing
