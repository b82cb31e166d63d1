// Holds the process's one ad interface, made on first use by AdapterFactory (the mediation
// adapter) so that listeners can be installed before the configuration is read. GetMediationType
// may be called from any thread (it returns constants); everything else is main thread only.
#pragma once

#include "sdk/ads/AdapterInterface.h"

#include <memory>

namespace PlovexNS {

class PlovexAd {
 public:
  static AdapterInterface& instance();
  // Replaces the ad interface (null: a new one from the factory at the next use), for a new run
  // inside one process (tests).
  static void SetInstance(std::shared_ptr<AdapterInterface> adapter);
};

class AdapterFactory {
 public:
  // Always a new mediation adapter.
  static std::shared_ptr<AdapterInterface> GetAdapter();
};

}  // namespace PlovexNS
