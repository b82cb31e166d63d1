/*
 * Runs the load, show and reload cycle of each ad kind. Register wires the network's callbacks to
 * a controller, and Setup later supplies the network and unit identifier and requests the first
 * ad. For rewarded videos and interstitials a failed load is retried after a growing wait, while a
 * closed ad or a failed display loads the next at once. Until Setup accepts an identifier, hasInit
 * stays false and loads and shows do not reach the network.
 */
#include "sdk/ads/MediationControllers.h"

#include "platform/routine/Awaitables.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/MediationCallback.h"
#include "sdk/ads/PlovexBase.h"

#include <algorithm>

namespace PlovexNS {
namespace {

using Engine::Services::AdNetworkCallbacks;

// The parameters are taken by value because the coroutine's frame must own them across the wait;
// references would dangle once the factory returned.
Engine::Routine WaitThen(std::int32_t seconds, std::function<void()> run) {
  co_await Engine::WaitSeconds(seconds);
  run();
}

// Queues the retry on the main thread; the wait runs on scaled game time there.
void RetryLater(std::int32_t failures, std::function<void()> load) {
  const std::int32_t wait = RetryWaitSeconds(failures);
  // Needs a live dispatcher, as Enqueue throws without one. The wait is hosted by that dispatcher
  // and ends with it.
  MainThreadDispatcher::Enqueue([wait, load = std::move(load)] { return WaitThen(wait, load); });
}

}  // namespace

// The shortest identifier that passes has four characters: "abc" leaves the kind off, "abcd" turns
// it on.
bool IsUsableUnitId(const std::optional<std::string>& id) { return id.has_value() && id->size() >= 4; }

// Doubles with each failure in a row: 1 gives 2 seconds, 3 gives 8, and 6 or more give 64. The
// clamp sets that ceiling and keeps the shift within the integer's range.
std::int32_t RetryWaitSeconds(std::int32_t failures) { return 1 << std::clamp(failures, 0, 6); }

// Rewarded videos.

void MediationRewardController::Register(AdNetworkCallbacks& callbacks) {
  // Weak, since the network holds the callbacks while the controller holds the network. The
  // controller must already be owned by a shared_ptr, otherwise this pointer is empty and the
  // callbacks do nothing.
  std::weak_ptr<MediationRewardController> weak = weak_from_this();
  callbacks.rewardedLoaded = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) {
      self->listener->onRewardedVideoAdLoaded(unitId);
      // Ends the run of failures, so the next failed load waits 2 seconds again.
      self->retryAttempt = 0;
    }
  };
  callbacks.rewardedLoadFailed = [weak](const std::string& unitId, int code) {
    auto self = weak.lock();
    if (!self) return;
    self->listener->onRewardedVideoAdLoadFail(unitId, std::to_string(code), "");
    // Raised before the wait is worked out, so the first failure counts as 1.
    const std::int32_t failures = ++self->retryAttempt;
    // The weak pointer is checked again after the wait, since the controller may be gone by then.
    RetryLater(failures, [weak] {
      if (auto live = weak.lock()) live->LoadReward();
    });
  };
  callbacks.rewardedDisplayFailed = [weak](const std::string& unitId, int code) {
    if (auto self = weak.lock()) {
      self->listener->onRewardedVideoAdPlayFail(unitId, std::to_string(code), "");
      // Loads again without a wait and leaves the failure count alone; a load that then fails goes
      // through the growing wait.
      self->LoadReward();
    }
  };
  callbacks.rewardedDisplayed = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) {
      self->listener->onRewardedVideoAdPlayStart(unitId, self->InfoFor(unitId));
      // Cleared at each display, so a reward earned in an earlier video is not credited to this
      // one.
      self->isReward = false;
    }
  };
  callbacks.rewardedClicked = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) self->listener->onRewardedVideoAdPlayClicked(unitId, self->InfoFor(unitId));
  };
  callbacks.rewardReceived = [weak](const std::string&) {
    if (auto self = weak.lock()) self->isReward = true;
  };
  callbacks.rewardedHidden = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) {
      // Passes on whether a reward came since the flag was last cleared, then loads the next
      // video.
      self->listener->onRewardedVideoAdPlayClosed(unitId, self->isReward, self->InfoFor(unitId));
      self->LoadReward();
    }
  };
}

void MediationRewardController::Setup(std::shared_ptr<Engine::Services::AdNetwork> network,
                                      const std::optional<std::string>& id) {
  if (!IsUsableUnitId(id)) return;
  _network = std::move(network);
  placementId = *id;
  // Must be set before LoadReward, which does nothing while it is false.
  hasInit = true;
  LoadReward();
}

void MediationRewardController::LoadReward() {
  if (!hasInit) return;
  PlovexBase::Log("[reward]try to load reward " + placementId);
  _network->LoadRewarded(placementId);
}

// The flag is tested first because the network pointer is null until Setup.
bool MediationRewardController::HasReward() const { return hasInit && _network->IsRewardedReady(placementId); }

void MediationRewardController::ShowReward() {
  if (hasInit) _network->ShowRewarded(placementId);
}

// Reads the network's record at the time of the callback. Without a network or a record the info
// still exists, with empty texts, so listeners get a non-null pointer.
std::shared_ptr<const CallbackInfo> MediationRewardController::InfoFor(const std::string& unitId) const {
  return std::make_shared<MediationCallback>(_network ? _network->GetAdInfo(unitId) : std::nullopt);
}

// Interstitials.

void MediationInterController::Register(AdNetworkCallbacks& callbacks) {
  std::weak_ptr<MediationInterController> weak = weak_from_this();
  callbacks.interstitialLoaded = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) {
      self->listener->onInterstitialAdLoad(unitId);
      self->retryAttempt = 0;
    }
  };
  callbacks.interstitialLoadFailed = [weak](const std::string& unitId, int code) {
    auto self = weak.lock();
    if (!self) return;
    self->listener->onInterstitialAdLoadFail(unitId, std::to_string(code), "");
    // Counted apart from rewarded videos, so failures of one kind do not lengthen the other's
    // wait.
    const std::int32_t failures = ++self->retryAttempt;
    RetryLater(failures, [weak] {
      if (auto live = weak.lock()) live->LoadInter();
    });
  };
  callbacks.interstitialDisplayed = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) self->listener->onInterstitialAdShow(unitId, self->InfoFor(unitId));
  };
  callbacks.interstitialDisplayFailed = [weak](const std::string& unitId, int) {
    if (auto self = weak.lock()) {
      self->listener->onInterstitialAdFailedToShow(unitId);
      self->LoadInter();
    }
  };
  callbacks.interstitialHidden = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) {
      self->listener->onInterstitialAdClose(unitId, self->InfoFor(unitId));
      // The shown ad is used up, so the next is requested as soon as the listener has been told.
      self->LoadInter();
    }
  };
}

void MediationInterController::Setup(std::shared_ptr<Engine::Services::AdNetwork> network,
                                     const std::optional<std::string>& id) {
  // An unusable identifier leaves the controller untouched, with hasInit false.
  if (!IsUsableUnitId(id)) return;
  _network = std::move(network);
  placementId = *id;
  hasInit = true;
  LoadInter();
}

void MediationInterController::LoadInter() {
  if (!hasInit) return;
  PlovexBase::Log("[inter]try to load inter " + placementId);
  _network->LoadInterstitial(placementId);
}

bool MediationInterController::HasInter() const { return hasInit && _network->IsInterstitialReady(placementId); }

void MediationInterController::ShowInter() {
  if (hasInit) _network->ShowInterstitial(placementId);
}

std::shared_ptr<const CallbackInfo> MediationInterController::InfoFor(const std::string& unitId) const {
  return std::make_shared<MediationCallback>(_network ? _network->GetAdInfo(unitId) : std::nullopt);
}

// Banner.

void MediationBannerController::Register(AdNetworkCallbacks& callbacks) {
  std::weak_ptr<MediationBannerController> weak = weak_from_this();
  callbacks.bannerLoaded = [weak](const std::string& unitId) {
    if (auto self = weak.lock()) self->listener->onAdLoad(unitId);
  };
  callbacks.bannerLoadFailed = [weak](const std::string& unitId, int code) {
    // A failed banner load is passed to the listener; no retry is queued here, unlike for the
    // other two kinds.
    if (auto self = weak.lock()) self->listener->onAdLoadFail(unitId, std::to_string(code), "");
  };
}

void MediationBannerController::Setup(std::shared_ptr<Engine::Services::AdNetwork> network,
                                      const std::optional<std::string>& id) {
  if (!IsUsableUnitId(id)) return;
  _network = std::move(network);
  placementId = *id;
  hasInit = true;
  _network->SetBannerBackgroundColor(placementId, "#FFFFFF");
  _network->CreateBanner(placementId, Engine::Services::BannerPosition::BottomCenter);
  // Carries out a Show that came before the banner existed. The last request counts: Show then
  // Hide before Setup leaves the flag false, and no show is sent.
  if (_showRequested) _network->ShowBanner(placementId);
}

void MediationBannerController::Show() {
  _showRequested = true;
  if (hasInit) _network->ShowBanner(placementId);
}

void MediationBannerController::Hide() {
  // Recorded even before Setup, so it cancels an earlier Show that is still waiting.
  _showRequested = false;
  if (hasInit) _network->HideBanner(placementId);
}

}  // namespace PlovexNS
