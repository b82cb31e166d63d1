/*
 * Draws 32-bit numbers from one shared Mersenne Twister, seeded on the first draw if need be, and
 * maps them to ranges without the standard distributions, whose results differ between libraries.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <random>

namespace Engine {
namespace {

struct Source {
  std::mt19937 engine;
  bool seeded = false;
};

Source& RandomState() {
  static Source source;
  return source;
}

std::uint32_t Next() {
  Source& s = RandomState();
  if (!s.seeded) {
    s.engine.seed(std::random_device{}());
    s.seeded = true;
  }
  return static_cast<std::uint32_t>(s.engine());
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  RandomState().engine.seed(seed);
  RandomState().seeded = true;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the span can exceed int: the full int range gives 4294967295.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the top partial bucket so every value is equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  // For a span of 6 the limit is 4294967292, so the four highest draws are drawn again.
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float maxInclusive) {
  if (min > maxInclusive) std::swap(min, maxInclusive);
  // Dividing by the largest draw makes exactly 1.0 reachable, hence the inclusive bound.
  const double unit = static_cast<double>(Next()) / 4294967295.0;
  const double value = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * unit;
  return std::clamp(static_cast<float>(value), min, maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace Engine
