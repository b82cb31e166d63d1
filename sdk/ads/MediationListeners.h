// The listener bases between the ad network's callbacks and the game's listeners, one per ad
// kind. Their handlers run on the network's thread: they write the SDK log line, queue the
// analytics event at once, and hand the game's call to the main-thread dispatcher, which calls
// the game's listener (the one installed by then, if any) one frame later with the values of
// the callback. Installing a listener is main thread only.
#pragma once

#include "sdk/ads/CallbackInfo.h"
#include "sdk/ads/PlovexListeners.h"

#include <memory>
#include <string>

namespace PlovexNS {

class BaseRewardListener : public std::enable_shared_from_this<BaseRewardListener> {
 public:
  void SetListener(std::shared_ptr<PlovexRewardedVideoListener> listener) { _listener = std::move(listener); }

  void onRewardedVideoAdLoaded(const std::string& unitId);
  void onRewardedVideoAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);
  void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string& message);
  void onRewardedVideoAdPlayStart(const std::string& unitId, std::shared_ptr<const CallbackInfo> callbackInfo);
  void onRewardedVideoAdPlayClicked(const std::string& unitId, std::shared_ptr<const CallbackInfo> callbackInfo);
  void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward,
                                   std::shared_ptr<const CallbackInfo> callbackInfo);

 private:
  template <class Call>
  void CallGame(Call call);
  std::shared_ptr<PlovexRewardedVideoListener> _listener;
};

class BaseIntersitialListener : public std::enable_shared_from_this<BaseIntersitialListener> {
 public:
  void SetListener(std::shared_ptr<PlovexInterstitialAdListener> listener) { _listener = std::move(listener); }

  void onInterstitialAdLoad(const std::string& unitId);
  void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);
  void onInterstitialAdShow(const std::string& unitId, std::shared_ptr<const CallbackInfo> callbackInfo);
  void onInterstitialAdFailedToShow(const std::string& unitId);
  void onInterstitialAdClose(const std::string& unitId, std::shared_ptr<const CallbackInfo> callbackInfo);

 private:
  template <class Call>
  void CallGame(Call call);
  std::shared_ptr<PlovexInterstitialAdListener> _listener;
};

// Banner impressions and clicks are not subscribed, so the game's banner listener is kept but
// never called.
class BaseBannerListener {
 public:
  void SetListener(std::shared_ptr<PlovexBannerAdListener> listener) { _listener = std::move(listener); }

  void onAdLoad(const std::string& unitId);
  void onAdLoadFail(const std::string& unitId, const std::string& code, const std::string& message);

 private:
  std::shared_ptr<PlovexBannerAdListener> _listener;
};

}  // namespace PlovexNS
