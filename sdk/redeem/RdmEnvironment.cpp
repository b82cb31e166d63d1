/*
 * Supplies the engine-backed random source and clock as one shared, immutable object, built on the
 * first call to Default() and handed to each later caller.
 */
#include "sdk/redeem/RdmEnvironment.h"

#include "platform/engine/DeviceTime.h"
#include "platform/engine/Random.h"

namespace RdmNS {

std::shared_ptr<const RdmEnvironment> RdmEnvironment::Default() {
  static const auto environment = std::make_shared<const RdmEnvironment>(RdmEnvironment{
      [](int min, int maxExclusive) { return Engine::Random::Range(min, maxExclusive); },
      [](float min, float maxInclusive) { return Engine::Random::Range(min, maxInclusive); },
      [] { return Engine::DeviceTime::Now(); },
  });
  return environment;
}

}  // namespace RdmNS
