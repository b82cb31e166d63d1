// The game's ads entry as the reward test scenes bring it up: the ad network stand-in with videos
// that stay up until the test ends them, and the ads facade initialised with test placements on
// an "Ads" object of the active scene. Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/services/StandInAdNetwork.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <memory>

namespace RewardTesting {

// Installs, as the platform's ad network, a stand-in whose loads end after 10 ms and whose
// videos stay up (30 s at the most) until the test finishes or closes them.
std::shared_ptr<Engine::Services::StandInAdNetwork> InstallHeldVideoAdNetwork();

class AdsFacadeForTests {
 public:
  // Initialises the ads module with the test placements and adds the facade to the scene; the
  // ads then load over the installed network in the frames that follow.
  AdsFacadeForTests();
  // Drops the stored reward action, which may hold on to the test.
  ~AdsFacadeForTests();
  AdsFacadeForTests(const AdsFacadeForTests&) = delete;
  AdsFacadeForTests& operator=(const AdsFacadeForTests&) = delete;

  Engine::Handle<PlovexNS::RdmSdkAdvertisement> Advertisement() const { return _advertisement; }

 private:
  Engine::Handle<PlovexNS::RdmSdkAdvertisement> _advertisement;
};

}  // namespace RewardTesting
