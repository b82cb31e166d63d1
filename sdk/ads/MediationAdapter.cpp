/*
 * Joins the ad interface to the platform's ad network through three controllers, one each for
 * rewarded videos, interstitials and the banner. Init lets the controllers fill one shared set of
 * callbacks, hands it to the network and starts it. The controllers get the network and their unit
 * identifiers later, when the network reports that it is initialised. Game calls are passed to the
 * matching controller, which ignores show requests or remembers them until then.
 */
#include "sdk/ads/MediationAdapter.h"

#include "platform/services/PlatformServices.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexMediation.h"

namespace PlovexNS {

MediationAdapter::MediationAdapter()
    : rewardCon(std::make_shared<MediationRewardController>()),
      interCon(std::make_shared<MediationInterController>()),
      bannerCon(std::make_shared<MediationBannerController>()) {}

std::string MediationAdapter::GetMediationType() const { return PlovexMediation::TYPE; }
std::string MediationAdapter::GetMediationVersion() const { return PlovexMediation::VERSION; }

void MediationAdapter::Init(const PlovexConfig& config) {
  if (!config.mediationKey || config.mediationKey->empty()) {
    PlovexBase::Log("no mediation key configured: the mediation start is skipped, no ads in this run");
    return;
  }
  std::shared_ptr<Engine::Services::AdNetwork> network = Engine::Services::PlatformServices::Ads();
  Engine::Services::AdNetworkCallbacks callbacks;
  // Each controller fills its own members of the same set, so all three must register before the
  // set is moved into the network.
  rewardCon->Register(callbacks);
  interCon->Register(callbacks);
  bannerCon->Register(callbacks);
  // The network keeps these callbacks and the controllers keep the network after Setup, so strong
  // pointers here would form a cycle and nothing would be freed.
  std::weak_ptr<MediationRewardController> reward = rewardCon;
  std::weak_ptr<MediationInterController> inter = interCon;
  std::weak_ptr<MediationBannerController> banner = bannerCon;
  std::weak_ptr<Engine::Services::AdNetwork> weakNetwork = network;
  // The configuration is captured by value because the callback can run after Init has returned.
  callbacks.initialized = [config, reward, inter, banner, weakNetwork] {
    auto live = weakNetwork.lock();
    if (!live) return;
    PlovexBase::Log("mediation initialised");
    if (config.debug) live->ShowDebugger();
    if (auto r = reward.lock()) r->Setup(live, config.rewardPlacementId);
    if (auto i = inter.lock()) i->Setup(live, config.interstitialPlacementId);
    if (auto b = banner.lock()) b->Setup(live, config.bannePlacementId);
    PlovexBase::Log("mediation ad set-up finished");
  };
  // Set before Initialize, so the initialised report cannot be missed.
  network->SetCallbacks(std::move(callbacks));
  network->SetSdkKey(*config.mediationKey);
  network->SetVerboseLogging(config.debug);
  network->Initialize();
}

void MediationAdapter::SetPlovexRewardedVideoListener(std::shared_ptr<PlovexRewardedVideoListener> listener) {
  // The controllers exist from construction, so a listener may be set before Init.
  rewardCon->listener->SetListener(std::move(listener));
}
void MediationAdapter::SetPlovexInterstitialAdListener(std::shared_ptr<PlovexInterstitialAdListener> listener) {
  interCon->listener->SetListener(std::move(listener));
}
void MediationAdapter::SetPlovexBannerAdListener(std::shared_ptr<PlovexBannerAdListener> listener) {
  bannerCon->listener->SetListener(std::move(listener));
}

bool MediationAdapter::HasReward() const { return rewardCon->HasReward(); }
void MediationAdapter::ShowReward(const std::string&) { rewardCon->ShowReward(); }
bool MediationAdapter::HasInterstitial() const { return interCon->HasInter(); }
void MediationAdapter::ShowInterstitial(const std::string&) { interCon->ShowInter(); }
// The banner was made at the bottom centre; the position asked for does not move it.
void MediationAdapter::ShowOrReShowBanner(BannerPos) { bannerCon->Show(); }
void MediationAdapter::HideBanner() { bannerCon->Hide(); }
// The banner is hidden, not destroyed, so ShowOrReShowBanner can bring it back.
void MediationAdapter::RemoveBanner() { bannerCon->Hide(); }

// Reward and inter read "FAILED" whenever no ad is ready at this moment, which includes one still
// loading and a kind that is off.
std::map<std::string, std::string> MediationAdapter::GetLoadingStatusSummary() const {
  return {{"reward", HasReward() ? "SUCCESS" : "FAILED"},
          {"inter", HasInterstitial() ? "SUCCESS" : "FAILED"},
          {"banner", "SUCCESS"}};
}

}  // namespace PlovexNS
