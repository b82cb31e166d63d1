// The adapter's controllers, one per ad kind: each keeps its ad unit, registers its handlers for
// the ad network's callbacks of its kind, keeps a rewarded video / interstitial loaded (reload
// after every show, failed loads retried after 2, 4, 8, 16, 32, 64, 64 ... seconds of scaled
// time through the main-thread dispatcher) and feeds its listener base. Handlers run on the
// network's thread and touch only atomic fields; the rest is main thread only.
#pragma once

#include "platform/services/AdNetwork.h"
#include "sdk/ads/MediationListeners.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace PlovexNS {

// True for a unit identifier that turns its ad kind on (present, at least 4 characters).
bool IsUsableUnitId(const std::optional<std::string>& id);
// The wait before the next load after `failures` failed loads in a row.
std::int32_t RetryWaitSeconds(std::int32_t failures);

class MediationRewardController : public std::enable_shared_from_this<MediationRewardController> {
 public:
  void Register(Engine::Services::AdNetworkCallbacks& callbacks);
  void Setup(std::shared_ptr<Engine::Services::AdNetwork> network, const std::optional<std::string>& id);
  void LoadReward();
  bool HasReward() const;
  void ShowReward();

  std::atomic<bool> hasInit = false;
  std::string placementId;
  std::shared_ptr<BaseRewardListener> listener = std::make_shared<BaseRewardListener>();
  std::atomic<std::int32_t> retryAttempt = 0;
  std::atomic<bool> isReward = false;

 private:
  std::shared_ptr<const CallbackInfo> InfoFor(const std::string& unitId) const;
  std::shared_ptr<Engine::Services::AdNetwork> _network;
};

class MediationInterController : public std::enable_shared_from_this<MediationInterController> {
 public:
  void Register(Engine::Services::AdNetworkCallbacks& callbacks);
  void Setup(std::shared_ptr<Engine::Services::AdNetwork> network, const std::optional<std::string>& id);
  void LoadInter();
  bool HasInter() const;
  void ShowInter();

  std::atomic<bool> hasInit = false;
  std::string placementId;
  std::shared_ptr<BaseIntersitialListener> listener = std::make_shared<BaseIntersitialListener>();
  std::atomic<std::int32_t> retryAttempt = 0;

 private:
  std::shared_ptr<const CallbackInfo> InfoFor(const std::string& unitId) const;
  std::shared_ptr<Engine::Services::AdNetwork> _network;
};

class MediationBannerController : public std::enable_shared_from_this<MediationBannerController> {
 public:
  void Register(Engine::Services::AdNetworkCallbacks& callbacks);
  // A white banner at the bottom centre, shown only when asked. A show asked for before the
  // banner exists is kept and carried out once it is made (the game asks at its start, which
  // may come before the network has initialised).
  void Setup(std::shared_ptr<Engine::Services::AdNetwork> network, const std::optional<std::string>& id);
  void Show();
  void Hide();

  std::string placementId;
  std::shared_ptr<BaseBannerListener> listener = std::make_shared<BaseBannerListener>();
  std::atomic<bool> hasInit = false;

 private:
  std::shared_ptr<Engine::Services::AdNetwork> _network;
  std::atomic<bool> _showRequested = false;
};

}  // namespace PlovexNS
