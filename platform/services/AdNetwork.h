// The ad network the ads module's adapter drives: initialise with a key, load, test and show
// rewarded videos and interstitials per ad unit, a banner at a screen position, and the record
// of the ad last loaded for a unit. Every callback may come on the network's own thread, never
// inside the call that caused it; operations may be called from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine::Services {

enum class AdKind { Rewarded, Interstitial, Banner };

// The network's banner positions, in its own numbering.
enum class BannerPosition : int {
  TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4, CenterRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

// What the network knows of the ad loaded for a unit.
struct AdRecord {
  std::string networkName;
  std::string adUnitId;
};

// Each member may be empty; unitId is the ad unit the event is about, errorCode the network's code.
struct AdNetworkCallbacks {
  std::function<void()> initialized;
  std::function<void(const std::string& unitId)> rewardedLoaded;
  std::function<void(const std::string& unitId, int errorCode)> rewardedLoadFailed;
  std::function<void(const std::string& unitId, int errorCode)> rewardedDisplayFailed;
  std::function<void(const std::string& unitId)> rewardedDisplayed;
  std::function<void(const std::string& unitId)> rewardedClicked;
  std::function<void(const std::string& unitId)> rewardedHidden;
  std::function<void(const std::string& unitId)> rewardReceived;
  std::function<void(const std::string& unitId)> interstitialLoaded;
  std::function<void(const std::string& unitId, int errorCode)> interstitialLoadFailed;
  std::function<void(const std::string& unitId)> interstitialDisplayed;
  std::function<void(const std::string& unitId, int errorCode)> interstitialDisplayFailed;
  std::function<void(const std::string& unitId)> interstitialHidden;
  std::function<void(const std::string& unitId)> bannerLoaded;
  std::function<void(const std::string& unitId, int errorCode)> bannerLoadFailed;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Replaces the callbacks; events already on their way use the new ones.
  virtual void SetCallbacks(AdNetworkCallbacks callbacks) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetVerboseLogging(bool on) = 0;
  // Calls `initialized` once ready.
  virtual void Initialize() = 0;
  virtual void ShowDebugger() = 0;

  virtual void LoadRewarded(const std::string& unitId) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  virtual void ShowRewarded(const std::string& unitId) = 0;
  virtual void LoadInterstitial(const std::string& unitId) = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  virtual void ShowInterstitial(const std::string& unitId) = 0;

  virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
  // Colour as "#RRGGBB".
  virtual void SetBannerBackgroundColor(const std::string& unitId, const std::string& color) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;

  // The ad loaded (or being shown) for the unit; nullopt when there is none.
  virtual std::optional<AdRecord> GetAdInfo(const std::string& unitId) const = 0;
};

}  // namespace Engine::Services
