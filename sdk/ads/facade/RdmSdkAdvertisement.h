// The game's one entry into the ads module: shows the banner at start, polls every 3 s of game
// time whether an interstitial is loaded, shows rewarded videos and interstitials under the
// placement "wheel", sets the time scale to 0 while a full-screen ad is up (1 again at its
// close), runs the stored reward action once when a video pays out and counts it in the redeem
// module, and refuses interstitials for 5 s of scaled time after every rewarded video. The ad
// interface's callbacks arrive on the main thread. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "sdk/ads/PlovexListeners.h"

#include <functional>
#include <memory>
#include <string>

namespace PlovexNS {

class RdmSdkAdvertisement : public Engine::Component {
 public:
  static constexpr const char* Placement = "wheel";
  static constexpr float InterBlockSeconds = 5.f;

  static RdmSdkAdvertisement* instance();
  static std::function<void()> RewardAction;

  void ShowBanner();
  void HideBanner();
  bool HasInter() const;
  bool HasRewardVideo() const;
  void UpdateFullScreenAvailable();
  // Stores the action (eventName is not used); shows a video when one is loaded, else nothing
  // happens and nothing is reported.
  void ShowRewardVideo(const std::string& eventName, std::function<void()> rewardAction);
  void ShowInter();
  // For a reward popup closed without collecting: opens the interstitial countdown unless the
  // popup's occasion is "FreePP" or no interstitial is loaded. True when it opened.
  bool OfferInterAfterPopupClose(const std::string& eventName);

  float _disableInterTimer = 0;
  bool checkAvailableUpdate = true;
  float checkAvailableInterval = 3;
  float lastCheckAvailableTime = 0;
  bool isInterAvailable = false;

  // Listener operations (the listener objects forward here).
  void OnRewardPlayStart(const std::string& unitId);
  void OnRewardPlayFail(const std::string& unitId);
  void OnRewardPlayClosed(const std::string& unitId, bool isReward);
  void OnRewardPlayClicked(const std::string& unitId);
  void OnInterShow(const std::string& unitId);
  void OnInterClose(const std::string& unitId);
  void OnInterClick(const std::string& unitId);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<PlovexRewardedVideoListener> _rewardListener;
  std::shared_ptr<PlovexInterstitialAdListener> _interListener;
};

// Forward the ad interface's callbacks to the facade while it lives.
class DemoRewardListener : public PlovexRewardedVideoListener {
 public:
  explicit DemoRewardListener(Engine::Handle<RdmSdkAdvertisement> demo) : demo(demo) {}
  void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& callbackInfo) override;
  void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code, const std::string& message) override;
  void onRewardedVideoAdPlayClosed(const std::string& unitId, bool isReward, const CallbackInfo& callbackInfo) override;
  void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo& callbackInfo) override;
  Engine::Handle<RdmSdkAdvertisement> demo;
};

class DemoInterListener : public PlovexInterstitialAdListener {
 public:
  explicit DemoInterListener(Engine::Handle<RdmSdkAdvertisement> demo) : demo(demo) {}
  void onInterstitialAdShow(const std::string& unitId, const CallbackInfo& callbackInfo) override;
  void onInterstitialAdClose(const std::string& unitId, const CallbackInfo& callbackInfo) override;
  void onInterstitialAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) override;
  Engine::Handle<RdmSdkAdvertisement> demo;
};

}  // namespace PlovexNS
