/*
 * Gives reward tests an ad setup they can control: a local ad network whose videos stay open, and
 * an ads object initialised with fixed ids.
 */
#include "tests/reward/support/AdsFacadeForTests.h"

#include "platform/engine/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/PlovexConfig.h"

namespace RewardTesting {

std::shared_ptr<Engine::Services::StandInAdNetwork> InstallHeldVideoAdNetwork() {
  Engine::Services::StandInAdOptions options;
  options.loadLatencySeconds = 0.01;
  options.showSeconds = 30;
  // The video does not end by itself, so the test decides when and how it finishes.
  options.autoFinish = false;
  auto network = std::make_shared<Engine::Services::StandInAdNetwork>(options);
  Engine::Services::PlatformServices::Install(std::static_pointer_cast<Engine::Services::AdNetwork>(network));
  // The caller shares the installed object, so what it does to it reaches the platform services.
  return network;
}

AdsFacadeForTests::AdsFacadeForTests() {
  PlovexNS::PlovexConfig config;
  config.mediationKey = "key";
  config.rewardPlacementId = "reward-unit";
  config.interstitialPlacementId = "inter-unit";
  config.bannePlacementId = "banner-unit";
  PlovexNS::PlovexAd::instance().Init(config);
  _advertisement = &Engine::GameObject::Create("Ads").AddComponent<PlovexNS::RdmSdkAdvertisement>();
}

// The callback is static and outlives this object, so it is cleared before it can reach into a
// finished test.
AdsFacadeForTests::~AdsFacadeForTests() { PlovexNS::RdmSdkAdvertisement::RewardAction = nullptr; }

}  // namespace RewardTesting
