// One process-wide seedable source of random numbers (std::mt19937 with our own mapping, so a
// seed gives the same sequence on every platform). Seeded from the system at first use unless
// Seed() is called. Main thread only.
#pragma once

#include <cstdint>

namespace Engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // min <= result < maxExclusive; min when the range is empty.
  static int Range(int min, int maxExclusive);
  // min <= result <= maxInclusive (the bounds may be given in either order).
  static float Range(float min, float maxInclusive);
  // 0 <= result <= 1.
  static float Value();
};

}  // namespace Engine
