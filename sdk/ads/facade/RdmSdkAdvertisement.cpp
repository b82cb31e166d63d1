/*
 * Puts the game's ad calls and the ad module's callbacks through one component. On start it hands
 * two listener objects to PlovexAd; these forward the callbacks back to it through a handle, so
 * requests go out by the Show methods and results come in by the On methods. The callbacks change
 * the time scale, the interstitial block and the cached availability, which is also refreshed by
 * polling in Update. Awake has to run before instance() returns anything.
 */
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/ShowInterPanel.h"
#include "sdk/redeem/RdmApi.h"
#include "ui/panels/UIManager.h"

namespace PlovexNS {
namespace {

// A function-local static is built on first use, so no start-up order between source files
// matters.
Engine::Handle<RdmSdkAdvertisement>& Instance() {
  static Engine::Handle<RdmSdkAdvertisement> facade;
  return facade;
}

}  // namespace

// Static, so a stored action belongs to no single component and is still there if another one
// takes over.
std::function<void()> RdmSdkAdvertisement::RewardAction;

RdmSdkAdvertisement* RdmSdkAdvertisement::instance() { return Instance().Get(); }

// The latest component to wake becomes the instance and replaces an earlier one.
void RdmSdkAdvertisement::Awake() { Instance() = Engine::Handle<RdmSdkAdvertisement>(this); }

void RdmSdkAdvertisement::OnDestroy() {
  // Only the current instance clears the handle; an older one destroyed after its replacement woke
  // must not unregister the newer.
  if (Instance().Get() == this) Instance() = {};
}

void RdmSdkAdvertisement::Start() {
  // The listeners get a handle, not a bare pointer: they are shared with PlovexAd, and a callback
  // arriving after this component is gone then finds null and does nothing.
  const Engine::Handle<RdmSdkAdvertisement> self(this);
  _rewardListener = std::make_shared<DemoRewardListener>(self);
  _interListener = std::make_shared<DemoInterListener>(self);
  PlovexAd::instance().SetPlovexRewardedVideoListener(_rewardListener);
  PlovexAd::instance().SetPlovexInterstitialAdListener(_interListener);
  ShowBanner();
}

void RdmSdkAdvertisement::Update() {
  if (_disableInterTimer > 0) _disableInterTimer -= Engine::Time::DeltaTime();
  // The first poll comes once scaled time passes 3 s, as the last check starts at 0. After a check
  // at 10 s the next comes on the first frame later than 13 s.
  if (checkAvailableUpdate &&
      Engine::Time::ScaledTime() - lastCheckAvailableTime > static_cast<double>(checkAvailableInterval)) {
    UpdateFullScreenAvailable();
  }
}

void RdmSdkAdvertisement::ShowBanner() { PlovexAd::instance().ShowOrReShowBanner(BannerPos::BOTTOM); }
void RdmSdkAdvertisement::HideBanner() { PlovexAd::instance().HideBanner(); }
bool RdmSdkAdvertisement::HasInter() const { return PlovexAd::instance().HasInterstitial(); }
bool RdmSdkAdvertisement::HasRewardVideo() const { return PlovexAd::instance().HasReward(); }

void RdmSdkAdvertisement::UpdateFullScreenAvailable() {
  lastCheckAvailableTime = static_cast<float>(Engine::Time::ScaledTime());
  isInterAvailable = HasInter();
}

void RdmSdkAdvertisement::ShowRewardVideo(const std::string&, std::function<void()> rewardAction) {
  // Stored before the video starts, because the action is only run from the close callback; each
  // call replaces the previous action.
  RewardAction = std::move(rewardAction);
  if (HasRewardVideo()) PlovexAd::instance().ShowReward(Placement);
}

void RdmSdkAdvertisement::ShowInter() {
  // Asks the ad module afresh instead of using the polled flag, which may be seconds old by the
  // time a countdown ends.
  if (HasInter() && _disableInterTimer <= 0) PlovexAd::instance().ShowInterstitial(Placement);
}

bool RdmSdkAdvertisement::OfferInterAfterPopupClose(const std::string& eventName) {
  if (eventName == "FreePP" || !isInterAvailable) return false;
  ShowInterPanel::ShowPanel();
  return true;
}

void RdmSdkAdvertisement::OnRewardPlayStart(const std::string& unitId) {
  Engine::Log::Info("show reward start " + unitId);
  Engine::Time::SetTimeScale(0);
}

void RdmSdkAdvertisement::OnRewardPlayFail(const std::string& unitId) {
  Engine::Log::Info("show reward error " + unitId);
}

void RdmSdkAdvertisement::OnRewardPlayClosed(const std::string& unitId, bool isReward) {
  // Undoes the pause set at play start, before the reward action runs, so that the action already
  // sees running time.
  Engine::Time::SetTimeScale(1);
  Engine::Log::Info("show reward close " + unitId);
  // Set whether or not the reward was earned.
  _disableInterTimer = InterBlockSeconds;
  if (isReward) {
    // Taken out first: the action may ask for the next video and store a new one.
    std::function<void()> action = std::move(RewardAction);
    // A moved-from std::function holds an unspecified value, so it is emptied explicitly to keep
    // the same action from running twice. This must come before the call, or it would wipe an
    // action stored by it.
    RewardAction = nullptr;
    if (action) action();
    // Counts the rewarded video even when no action was stored.
    RdmNS::RdmApi::IncShowAdNumber();
  }
  // Refreshes the flag at once instead of leaving the value from before the video until the next
  // poll.
  UpdateFullScreenAvailable();
}

void RdmSdkAdvertisement::OnRewardPlayClicked(const std::string& unitId) {
  Engine::Log::Info("show reward click " + unitId);
}

void RdmSdkAdvertisement::OnInterShow(const std::string& unitId) {
  Engine::Log::Info("show Interstitial with " + unitId);
  Engine::Time::SetTimeScale(0);
}

void RdmSdkAdvertisement::OnInterClose(const std::string& unitId) {
  Engine::Log::Info("Interstitial dismiss " + unitId);
  Engine::Time::SetTimeScale(1);
  UpdateFullScreenAvailable();
}

void RdmSdkAdvertisement::OnInterClick(const std::string& unitId) { Engine::Log::Info("Interstitial click " + unitId); }

void DemoRewardListener::onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnRewardPlayStart(unitId);
}
void DemoRewardListener::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string&, const std::string&) {
  if (auto* facade = demo.Get()) facade->OnRewardPlayFail(unitId);
}
void DemoRewardListener::onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnRewardPlayClosed(unitId, isReward);
}
void DemoRewardListener::onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnRewardPlayClicked(unitId);
}
void DemoInterListener::onInterstitialAdShow(const std::string& unitId, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnInterShow(unitId);
}
void DemoInterListener::onInterstitialAdClose(const std::string& unitId, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnInterClose(unitId);
}
void DemoInterListener::onInterstitialAdClick(const std::string& unitId, const CallbackInfo&) {
  if (auto* facade = demo.Get()) facade->OnInterClick(unitId);
}

}  // namespace PlovexNS
