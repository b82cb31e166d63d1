// The ad interface the ads facade calls (rewarded videos, interstitials, the banner), held by
// PlovexAd. Listeners may be installed before Init; they are shared with the caller, which keeps
// them as long as it wants callbacks. Main thread only.
#pragma once

#include "sdk/ads/PlovexConfig.h"
#include "sdk/ads/PlovexListeners.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace PlovexNS {

enum class BannerPos : std::int32_t { TOP = 0, BOTTOM = 1 };
enum class LoadingStatus : std::int32_t { LOADING = 0, SUCCESS = 1, FAILED = 2, UNKNOW = 3 };

class AdapterInterface {
 public:
  virtual ~AdapterInterface() = default;
  virtual std::string GetMediationType() const = 0;
  virtual std::string GetMediationVersion() const = 0;
  virtual void Init(const PlovexConfig& config) = 0;
  virtual void Update() = 0;
  virtual void SetPlovexRewardedVideoListener(std::shared_ptr<PlovexRewardedVideoListener> listener) = 0;
  virtual void SetPlovexInterstitialAdListener(std::shared_ptr<PlovexInterstitialAdListener> listener) = 0;
  virtual void SetPlovexBannerAdListener(std::shared_ptr<PlovexBannerAdListener> listener) = 0;
  virtual bool HasReward() const = 0;
  virtual void ShowReward(const std::string& adEntry) = 0;
  virtual bool HasInterstitial() const = 0;
  virtual void ShowInterstitial(const std::string& adEntry) = 0;
  virtual void ShowOrReShowBanner(BannerPos pos) = 0;
  virtual void HideBanner() = 0;
  virtual void RemoveBanner() = 0;
  virtual std::map<std::string, std::string> GetLoadingStatusSummary() const = 0;
};

}  // namespace PlovexNS
