// Where the redeem module's rules draw random numbers and read the UTC clock. The default uses
// the engine's seedable random source and the system clock; tests put fixed sources in.
// Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace RdmNS {

struct RdmEnvironment {
  // min <= result < maxExclusive.
  std::function<int(int min, int maxExclusive)> randomInt;
  // min <= result <= maxInclusive.
  std::function<float(float min, float maxInclusive)> randomFloat;
  std::function<std::chrono::system_clock::time_point()> utcNow;

  static std::shared_ptr<const RdmEnvironment> Default();
};

}  // namespace RdmNS
