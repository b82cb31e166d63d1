// The listener interfaces the game implements for the ad interface's callbacks. The ads module
// calls them on the main thread, one frame after the ad network reported the event.
#pragma once

#include "sdk/ads/CallbackInfo.h"

#include <string>

namespace PlovexNS {

class PlovexRewardedVideoListener {
 public:
  virtual ~PlovexRewardedVideoListener() = default;
  virtual void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
  virtual void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                         const std::string& message) = 0;
  // isReward: the viewer earned the reward.
  virtual void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                           const CallbackInfo& callbackInfo) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

class PlovexInterstitialAdListener {
 public:
  virtual ~PlovexInterstitialAdListener() = default;
  virtual void onInterstitialAdShow(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
  virtual void onInterstitialAdClose(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
  virtual void onInterstitialAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

class PlovexBannerAdListener {
 public:
  virtual ~PlovexBannerAdListener() = default;
  virtual void onAdImpress(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
  virtual void onAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

}  // namespace PlovexNS
