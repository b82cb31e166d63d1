// The ad interface over the platform's ad network (Engine::Services::PlatformServices::Ads()):
// starts the network with the configured key, keeps a rewarded video and an interstitial loaded,
// creates the banner, turns the network's callbacks into analytics events and hands the game's
// listeners their calls on the main thread one frame later (MainThreadDispatcher, which must
// exist before the first callback). A kind whose unit identifier is missing or shorter than 4
// characters stays off for the process. Main thread only, except the network's callbacks.
#pragma once

#include "sdk/ads/AdapterInterface.h"
#include "sdk/ads/MediationControllers.h"

#include <memory>

namespace PlovexNS {

class MediationAdapter : public AdapterInterface {
 public:
  MediationAdapter();

  std::string GetMediationType() const override;
  std::string GetMediationVersion() const override;
  void Init(const PlovexConfig& config) override;
  void Update() override {}
  void SetPlovexRewardedVideoListener(std::shared_ptr<PlovexRewardedVideoListener> listener) override;
  void SetPlovexInterstitialAdListener(std::shared_ptr<PlovexInterstitialAdListener> listener) override;
  void SetPlovexBannerAdListener(std::shared_ptr<PlovexBannerAdListener> listener) override;
  bool HasReward() const override;
  void ShowReward(const std::string& adEntry) override;
  bool HasInterstitial() const override;
  void ShowInterstitial(const std::string& adEntry) override;
  void ShowOrReShowBanner(BannerPos pos) override;
  void HideBanner() override;
  void RemoveBanner() override;
  std::map<std::string, std::string> GetLoadingStatusSummary() const override;

  std::shared_ptr<MediationRewardController> rewardCon;
  std::shared_ptr<MediationInterController> interCon;
  std::shared_ptr<MediationBannerController> bannerCon;
};

}  // namespace PlovexNS
