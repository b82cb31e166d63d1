// The ad network stand-in: loads fill after a latency with a fill rate (settings "ads.*"), a
// switch makes the next loads fail with a code, and a shown ad runs for a fixed number of real
// seconds. In a window the overlay reads ActiveShow() (kind, countdown, close button) and calls
// CloseShow(); a close before the end gives no reward. In headless runs the ad finishes by itself
// at the end of its time (autoFinish) or when a script calls FinishShow(). The banner is a state
// a window draws as a strip. Every callback comes from the stand-in's own thread, in the order
// the events happened. All operations are thread-safe; destroying it drops pending events and
// joins the thread.
#pragma once

#include "platform/services/AdNetwork.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class Settings;
}

namespace Engine::Services {

struct StandInAdOptions {
  double loadLatencySeconds = 1.0;
  // 0..1: share of loads that fill; the others fail with noFillCode.
  double fillRate = 1.0;
  int noFillCode = 204;
  // The first loads that fail with failCode before any fills (a switch for tests and QA).
  int failLoads = 0;
  int failCode = 500;
  double showSeconds = 5.0;
  // Finish a shown ad by itself at the end of its time (headless); false: wait for a close.
  bool autoFinish = true;
  // 0: a random seed.
  std::uint32_t seed = 0;

  // "ads.load_latency", "ads.fill_rate", "ads.no_fill_code", "ads.fail_loads", "ads.fail_code",
  // "ads.show_seconds", "ads.auto_finish", "ads.seed".
  static void Register(Settings& settings);
  static StandInAdOptions FromSettings(const Settings& settings);
};

// The full-screen ad on screen now.
struct AdShowState {
  AdKind kind = AdKind::Rewarded;
  std::string unitId;
  double secondsLeft = 0;
  // The viewer has earned the reward (the countdown ran out); closing now pays.
  bool rewardEarned = false;
};

struct BannerState {
  std::string unitId;
  BannerPosition position = BannerPosition::BottomCenter;
  std::string backgroundColor;
  bool visible = false;
};

class StandInAdNetwork : public AdNetwork {
 public:
  explicit StandInAdNetwork(StandInAdOptions options = {});
  ~StandInAdNetwork() override;
  StandInAdNetwork(const StandInAdNetwork&) = delete;
  StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

  void SetCallbacks(AdNetworkCallbacks callbacks) override;
  void SetSdkKey(const std::string& key) override;
  void SetVerboseLogging(bool on) override;
  void Initialize() override;
  void ShowDebugger() override;
  void LoadRewarded(const std::string& unitId) override;
  bool IsRewardedReady(const std::string& unitId) const override;
  void ShowRewarded(const std::string& unitId) override;
  void LoadInterstitial(const std::string& unitId) override;
  bool IsInterstitialReady(const std::string& unitId) const override;
  void ShowInterstitial(const std::string& unitId) override;
  void CreateBanner(const std::string& unitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unitId, const std::string& color) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  std::optional<AdRecord> GetAdInfo(const std::string& unitId) const override;

  // The viewer closes the ad on screen (reward only if earned). False when none is up.
  bool CloseShow();
  // The viewer watches to the end and closes at once (scripts). False when none is up.
  bool FinishShow();
  // The viewer taps the ad on screen (rewarded videos report it). False when none is up.
  bool ClickShow();
  // The next `count` loads fail with `code` (0 clears).
  void FailNextLoads(int count, int code);
  void SetAutoFinish(bool on);

  std::optional<AdShowState> ActiveShow() const;
  std::optional<BannerState> Banner() const;
  std::string SdkKey() const;
  bool IsInitialized() const;
  // Events scheduled and not yet delivered.
  std::size_t PendingEvents() const;
  // Events whose time has come and that have not been handed to the callbacks yet (the one being
  // handed over included): a headless frame waits for them, as a window's frame would see them.
  std::size_t DueEvents() const;
  // While held, no callback fires (they wait, in order, for the release): a headless run holds
  // them during its frames, so a callback never lands halfway through one and every run sees it
  // in the same frame.
  void HoldCallbacks(bool hold);

  static constexpr const char* NetworkName = "standin";
  static constexpr int NotReadyCode = -1;

 private:
  using Clock = std::chrono::steady_clock;
  struct Event {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void(const AdNetworkCallbacks&)> fire;
  };
  struct Show {
    AdKind kind;
    std::string unitId;
    Clock::time_point ends;
    std::uint64_t id;
    bool rewardEarned = false;
  };

  void Post(double delaySeconds, std::function<void(const AdNetworkCallbacks&)> fire);
  void Load(AdKind kind, const std::string& unitId);
  void StartShow(AdKind kind, const std::string& unitId);
  // Ends the show on screen; the lock is held. Posts reward and hidden events as earned.
  void EndShowLocked(bool watchedToEnd);
  void Run();

  StandInAdOptions _options;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::vector<Event> _events;
  std::uint64_t _nextOrder = 0;
  bool _stopping = false;
  bool _firing = false;  // an event taken from the queue is being handed over
  bool _held = false;
  AdNetworkCallbacks _callbacks;
  std::string _sdkKey;
  bool _initialized = false;
  bool _verbose = false;
  std::map<std::string, bool> _rewardedReady;
  std::map<std::string, bool> _interstitialReady;
  int _failLoads = 0;
  int _failCode = 0;
  std::optional<Show> _show;
  std::uint64_t _nextShowId = 1;
  std::optional<BannerState> _banner;
  std::mt19937 _random;
  std::thread _thread;
};

}  // namespace Engine::Services
