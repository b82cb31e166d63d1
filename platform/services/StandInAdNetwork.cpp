/*
 * Plays an ad network with one worker thread and a queue of timed events. Public calls change the
 * state under _mutex and queue their results with Post(); Run() takes the earliest due event and
 * fires it with the mutex released. A load that fills marks its unit ready, StartShow() uses up
 * that mark and sets _show, and EndShowLocked() clears _show and queues the closing callbacks.
 * Callbacks therefore run on the worker thread, not inside the call that caused them.
 */
#include "platform/services/StandInAdNetwork.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace Engine::Services {
namespace {

// Codes and counts are kept as int.
constexpr SettingRange IntRange{.min = std::numeric_limits<int>::min(), .max = std::numeric_limits<int>::max()};

}  // namespace

void StandInAdOptions::Register(Settings& settings) {
  settings.Register("ads.load_latency", SettingType::Float, "1", "stand-in ad network: seconds until a load ends",
                    {.min = 0, .max = 600});
  settings.Register("ads.fill_rate", SettingType::Float, "1", "stand-in ad network: share of loads that fill",
                    {.min = 0, .max = 1});
  settings.Register("ads.no_fill_code", SettingType::Int, "204", "stand-in ad network: error code of an unfilled load",
                    IntRange);
  settings.Register("ads.fail_loads", SettingType::Int, "0", "stand-in ad network: the first N loads fail",
                    {.min = 0, .max = IntRange.max});
  settings.Register("ads.fail_code", SettingType::Int, "500", "stand-in ad network: error code of those failures",
                    IntRange);
  settings.Register("ads.show_seconds", SettingType::Float, "5", "stand-in ad network: real seconds a full-screen ad runs",
                    {.min = 0, .max = 3600});
  settings.Register("ads.auto_finish", SettingType::Bool, "true",
                    "stand-in ad network: a shown ad finishes by itself (headless); false waits for a close");
  // The upper limit is the largest 32-bit unsigned value, so the cast in FromSettings loses
  // nothing.
  settings.Register("ads.seed", SettingType::Int, "0", "stand-in ad network: seed of the fill draws (0: random)",
                    {.min = 0, .max = 4294967295.0});
}

StandInAdOptions StandInAdOptions::FromSettings(const Settings& settings) {
  StandInAdOptions options;
  // Values are limited again on reading, whatever the settings return: a latency of -1 becomes 0
  // and a fill rate of 1.5 becomes 1.
  options.loadLatencySeconds = std::max(0.0, settings.GetFloat("ads.load_latency", options.loadLatencySeconds));
  options.fillRate = std::clamp(settings.GetFloat("ads.fill_rate", options.fillRate), 0.0, 1.0);
  options.noFillCode = static_cast<int>(settings.GetInt("ads.no_fill_code", options.noFillCode));
  options.failLoads = static_cast<int>(std::max<std::int64_t>(0, settings.GetInt("ads.fail_loads", 0)));
  options.failCode = static_cast<int>(settings.GetInt("ads.fail_code", options.failCode));
  options.showSeconds = std::max(0.0, settings.GetFloat("ads.show_seconds", options.showSeconds));
  options.autoFinish = settings.GetBool("ads.auto_finish", options.autoFinish);
  options.seed = static_cast<std::uint32_t>(settings.GetInt("ads.seed", 0));
  return options;
}

// The failure count and code are copied out of the options because FailNextLoads changes them
// later. A nonzero seed makes the fill draws repeatable.
StandInAdNetwork::StandInAdNetwork(StandInAdOptions options)
    : _options(options),
      _failLoads(options.failLoads),
      _failCode(options.failCode),
      _random(options.seed != 0 ? options.seed : std::random_device{}()) {
  // Started in the body, once all members are constructed, because Run() uses them at once.
  _thread = std::thread([this] { Run(); });
}

namespace {
// Set on the network's own thread when a callback dropped the last owner of the network, so the
// thread leaves its loop without touching the destroyed network.
thread_local bool destroyedByOwnThread = false;
}  // namespace

StandInAdNetwork::~StandInAdNetwork() {
  {
    // Set under the lock so that Run() cannot test the flag, miss the notification and then sleep
    // for good. Events still queued are dropped without being fired.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  if (_thread.get_id() == std::this_thread::get_id()) {
    // A thread cannot join itself: it ends on its own right after the callback returns.
    destroyedByOwnThread = true;
    _thread.detach();
    return;
  }
  _thread.join();
}

// The caller must hold _mutex; Post() does not lock. The order number settles equal due times in
// posting order. The worker is woken because the new event may be due before the one it is waiting
// for.
void StandInAdNetwork::Post(double delaySeconds, std::function<void(const AdNetworkCallbacks&)> fire) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  _events.push_back(Event{due, _nextOrder++, std::move(fire)});
  _wake.notify_all();
}

void StandInAdNetwork::Run() {
  std::unique_lock lock(_mutex);
  while (!_stopping) {
    // There is no timeout here: a new event, the end of a hold or the destructor wakes the thread.
    // Each wake-up goes back to the loop's checks, so a spurious one does no harm.
    if (_events.empty() || _held) {
      _wake.wait(lock);
      continue;
    }
    // The queue is unsorted, so the earliest event is searched for on each pass, with the posting
    // order as tie-breaker.
    auto next = std::min_element(_events.begin(), _events.end(), [](const Event& a, const Event& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      // A copy: the queue may grow (and move) while the lock is released inside the wait.
      const Clock::time_point due = next->due;
      _wake.wait_until(lock, due);
      continue;
    }
    {
      // Taken out of the queue before unlocking, since a callback may post events and so move the
      // vector's elements.
      Event event = std::move(*next);
      _events.erase(next);
      // A copy, so that a SetCallbacks() call during the callback cannot replace the function that
      // is running.
      const AdNetworkCallbacks callbacks = _callbacks;
      _firing = true;
      // Events lock _mutex themselves, and callbacks may call back into the network; both would
      // deadlock if it were still held.
      lock.unlock();
      try {
        event.fire(callbacks);
      } catch (const std::exception& e) {
        // An exception that left the thread function would end the process.
        Log::Error(std::string("ads stand-in: a callback threw: ") + e.what());
      }
      // The event and the callbacks copy may hold the network's last owner: they go here.
    }
    // Must come before the lock is taken again: by now the mutex and the other members no longer
    // exist.
    if (destroyedByOwnThread) return;
    lock.lock();
    _firing = false;
  }
}

// Held events keep their due times and go out in that order after the release. Holding does not
// wait for a callback that is already running.
void StandInAdNetwork::HoldCallbacks(bool hold) {
  std::lock_guard lock(_mutex);
  if (_held == hold) return;
  _held = hold;
  // Twice a frame: the thread is woken only when there is something it may now fire.
  if (!hold && !_events.empty()) _wake.notify_all();
}

void StandInAdNetwork::SetCallbacks(AdNetworkCallbacks callbacks) {
  std::lock_guard lock(_mutex);
  _callbacks = std::move(callbacks);
}

void StandInAdNetwork::SetSdkKey(const std::string& key) {
  std::lock_guard lock(_mutex);
  _sdkKey = key;
}

void StandInAdNetwork::SetVerboseLogging(bool on) {
  std::lock_guard lock(_mutex);
  _verbose = on;
}

void StandInAdNetwork::Initialize() {
  std::lock_guard lock(_mutex);
  Post(0, [this](const AdNetworkCallbacks& callbacks) {
    {
      std::lock_guard inner(_mutex);
      // Set before the callback, so IsInitialized() is already true inside it.
      _initialized = true;
    }
    if (callbacks.initialized) callbacks.initialized();
  });
}

void StandInAdNetwork::ShowDebugger() { Log::Info("ads stand-in: debugger requested (nothing to show)"); }

void StandInAdNetwork::Load(AdKind kind, const std::string& unitId) {
  std::lock_guard lock(_mutex);
  if (_verbose) Log::Info("ads stand-in: loading " + unitId);
  // The outcome is decided when the load ends, not when it is asked for, so FailNextLoads() also
  // affects loads still under way.
  Post(_options.loadLatencySeconds, [this, kind, unitId](const AdNetworkCallbacks& callbacks) {
    int failCode = 0;
    {
      std::lock_guard inner(_mutex);
      // Forced failures come first and use no random draw: with a count of 2, the next two loads
      // to end fail and the third is drawn.
      if (_failLoads > 0) {
        --_failLoads;
        failCode = _failCode;
      } else if (std::uniform_real_distribution<double>(0.0, 1.0)(_random) >= _options.fillRate) {
        // The draw lies in [0, 1), so a fill rate of 1 fills each drawn load and a rate of 0 fills
        // none.
        failCode = _options.noFillCode;
      } else {
        (kind == AdKind::Rewarded ? _rewardedReady : _interstitialReady)[unitId] = true;
      }
    }
    // Reported after the inner lock is gone, so a callback can show the ad or start another load
    // directly.
    if (kind == AdKind::Rewarded) {
      if (failCode != 0 && callbacks.rewardedLoadFailed) callbacks.rewardedLoadFailed(unitId, failCode);
      if (failCode == 0 && callbacks.rewardedLoaded) callbacks.rewardedLoaded(unitId);
    } else {
      if (failCode != 0 && callbacks.interstitialLoadFailed) callbacks.interstitialLoadFailed(unitId, failCode);
      if (failCode == 0 && callbacks.interstitialLoaded) callbacks.interstitialLoaded(unitId);
    }
  });
}

void StandInAdNetwork::LoadRewarded(const std::string& unitId) { Load(AdKind::Rewarded, unitId); }
void StandInAdNetwork::LoadInterstitial(const std::string& unitId) { Load(AdKind::Interstitial, unitId); }

bool StandInAdNetwork::IsRewardedReady(const std::string& unitId) const {
  std::lock_guard lock(_mutex);
  auto found = _rewardedReady.find(unitId);
  return found != _rewardedReady.end() && found->second;
}

bool StandInAdNetwork::IsInterstitialReady(const std::string& unitId) const {
  std::lock_guard lock(_mutex);
  auto found = _interstitialReady.find(unitId);
  return found != _interstitialReady.end() && found->second;
}

void StandInAdNetwork::ShowRewarded(const std::string& unitId) { StartShow(AdKind::Rewarded, unitId); }
void StandInAdNetwork::ShowInterstitial(const std::string& unitId) { StartShow(AdKind::Interstitial, unitId); }

void StandInAdNetwork::StartShow(AdKind kind, const std::string& unitId) {
  std::lock_guard lock(_mutex);
  auto& ready = kind == AdKind::Rewarded ? _rewardedReady : _interstitialReady;
  // Only one full-screen ad can be active. A refusal is queued like any other result, so the
  // caller hears of it through the callback and not from this call.
  if (!ready[unitId] || _show.has_value()) {
    Post(0, [kind, unitId](const AdNetworkCallbacks& callbacks) {
      if (kind == AdKind::Rewarded && callbacks.rewardedDisplayFailed) callbacks.rewardedDisplayFailed(unitId, NotReadyCode);
      if (kind == AdKind::Interstitial && callbacks.interstitialDisplayFailed) {
        callbacks.interstitialDisplayFailed(unitId, NotReadyCode);
      }
    });
    return;
  }
  // One load pays for one show; the unit must be loaded again before the next.
  ready[unitId] = false;
  const std::uint64_t id = _nextShowId++;
  const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.showSeconds));
  _show = Show{kind, unitId, Clock::now() + length, id};
  Log::Info(std::string("ads stand-in: showing ") + (kind == AdKind::Rewarded ? "rewarded video " : "interstitial ") +
            unitId);
  // Posted before the end event, so even with a show length of 0 the displayed callback comes
  // first.
  Post(0, [kind, unitId](const AdNetworkCallbacks& callbacks) {
    if (kind == AdKind::Rewarded && callbacks.rewardedDisplayed) callbacks.rewardedDisplayed(unitId);
    if (kind == AdKind::Interstitial && callbacks.interstitialDisplayed) callbacks.interstitialDisplayed(unitId);
  });
  Post(_options.showSeconds, [this, id](const AdNetworkCallbacks&) {
    std::lock_guard inner(_mutex);
    // The end event is not cancelled when a show closes early. If show 1 is closed after 2 seconds
    // and show 2 starts, the event of show 1 finds another id and does nothing.
    if (!_show || _show->id != id) return;
    _show->rewardEarned = true;
    // Without auto-finish the show stays active with its reward earned until it is closed.
    if (_options.autoFinish) EndShowLocked(true);
  });
}

// The caller must hold _mutex and have checked that _show is set. With a 5-second video, closing
// at 3 seconds queues only the hidden callback; closing after the end event has run queues the
// reward and then hidden.
void StandInAdNetwork::EndShowLocked(bool watchedToEnd) {
  // Copied first, because the reset destroys the original while the queued event still needs the
  // kind and unit.
  const Show show = *_show;
  _show.reset();
  const bool paid = show.kind == AdKind::Rewarded && (watchedToEnd || show.rewardEarned);
  Post(0, [show, paid](const AdNetworkCallbacks& callbacks) {
    if (paid && callbacks.rewardReceived) callbacks.rewardReceived(show.unitId);
    if (show.kind == AdKind::Rewarded && callbacks.rewardedHidden) callbacks.rewardedHidden(show.unitId);
    if (show.kind == AdKind::Interstitial && callbacks.interstitialHidden) callbacks.interstitialHidden(show.unitId);
  });
}

bool StandInAdNetwork::CloseShow() {
  std::lock_guard lock(_mutex);
  if (!_show) return false;
  EndShowLocked(false);
  return true;
}

bool StandInAdNetwork::FinishShow() {
  std::lock_guard lock(_mutex);
  if (!_show) return false;
  // Counts as watched to the end, so a rewarded video pays even while its countdown is running.
  EndShowLocked(true);
  return true;
}

bool StandInAdNetwork::ClickShow() {
  std::lock_guard lock(_mutex);
  if (!_show) return false;
  // A click on an interstitial returns true but queues no callback.
  if (_show->kind == AdKind::Rewarded) {
    Post(0, [unitId = _show->unitId](const AdNetworkCallbacks& callbacks) {
      if (callbacks.rewardedClicked) callbacks.rewardedClicked(unitId);
    });
  }
  return true;
}

void StandInAdNetwork::FailNextLoads(int count, int code) {
  std::lock_guard lock(_mutex);
  // Replaces the remaining count instead of adding to it; a negative count becomes 0.
  _failLoads = std::max(0, count);
  _failCode = code;
}

void StandInAdNetwork::SetAutoFinish(bool on) {
  std::lock_guard lock(_mutex);
  _options.autoFinish = on;
  // The end event of such a show has already run and will not come again, so the show has to be
  // ended here.
  if (on && _show && _show->rewardEarned) EndShowLocked(true);
}

void StandInAdNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
  std::lock_guard lock(_mutex);
  // There is a single banner slot, so a new banner replaces the old one. It takes over the
  // background color and stays hidden until ShowBanner() is called.
  _banner = BannerState{unitId, position, _banner ? _banner->backgroundColor : std::string(), false};
  Post(_options.loadLatencySeconds, [unitId](const AdNetworkCallbacks& callbacks) {
    if (callbacks.bannerLoaded) callbacks.bannerLoaded(unitId);
  });
}

void StandInAdNetwork::SetBannerBackgroundColor(const std::string& unitId, const std::string& color) {
  std::lock_guard lock(_mutex);
  // Lets the color be set before the banner is created; CreateBanner() then carries it over.
  if (!_banner) _banner = BannerState{unitId};
  _banner->backgroundColor = color;
}

void StandInAdNetwork::ShowBanner(const std::string& unitId) {
  std::lock_guard lock(_mutex);
  // A unit other than the current banner's is ignored.
  if (_banner && _banner->unitId == unitId) _banner->visible = true;
}

void StandInAdNetwork::HideBanner(const std::string& unitId) {
  std::lock_guard lock(_mutex);
  if (_banner && _banner->unitId == unitId) _banner->visible = false;
}

std::optional<AdRecord> StandInAdNetwork::GetAdInfo(const std::string& unitId) const {
  std::lock_guard lock(_mutex);
  // Ready entries are set to false after a show, not removed, so a unit stays known once its ad
  // has been shown.
  const bool known = _rewardedReady.contains(unitId) || _interstitialReady.contains(unitId) ||
                     (_banner && _banner->unitId == unitId);
  if (!known) return std::nullopt;
  return AdRecord{NetworkName, unitId};
}

std::optional<AdShowState> StandInAdNetwork::ActiveShow() const {
  std::lock_guard lock(_mutex);
  if (!_show) return std::nullopt;
  // Worked out from the end time on each call and held at 0, since a show without auto-finish can
  // outlast its end.
  const double left = std::chrono::duration<double>(_show->ends - Clock::now()).count();
  return AdShowState{_show->kind, _show->unitId, std::max(0.0, left), _show->rewardEarned};
}

std::optional<BannerState> StandInAdNetwork::Banner() const {
  std::lock_guard lock(_mutex);
  return _banner;
}

std::string StandInAdNetwork::SdkKey() const {
  std::lock_guard lock(_mutex);
  return _sdkKey;
}

bool StandInAdNetwork::IsInitialized() const {
  std::lock_guard lock(_mutex);
  return _initialized;
}

std::size_t StandInAdNetwork::PendingEvents() const {
  std::lock_guard lock(_mutex);
  return _events.size();
}

std::size_t StandInAdNetwork::DueEvents() const {
  std::lock_guard lock(_mutex);
  const Clock::time_point now = Clock::now();
  const auto due = std::count_if(_events.begin(), _events.end(), [now](const Event& event) { return event.due <= now; });
  // The event being fired has already left the queue, so it is added here: two due events and one
  // running give 3. Due events that are held back count as well.
  return static_cast<std::size_t>(due) + (_firing ? 1u : 0u);
}

}  // namespace Engine::Services
