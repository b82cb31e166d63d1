/*
 * Checks the scalar, vector, colour and rectangle helpers and the random generator against values
 * worked out by hand; no World is needed. The scalar cases run from a table. The generator keeps
 * its state between calls, so each random test sets a seed before it draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace Engine {
namespace {

TEST(EngineMathfTest, ScalarHelpers) {
  struct Case {
    float actual;
    float expected;
  };
  // The edge rows: Lerp limits t to 1, so 1.5 gives 10 where the unclamped form gives 15.
  // InverseLerp with equal ends gives 0 instead of dividing by zero. Repeat wraps negatives
  // upward, -0.5 + 2 = 1.5. PingPong turns back at 2, so 3 gives 1.
  const Case cases[] = {
      {Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f},       {Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f},
      {Mathf::Clamp01(0.25f), 0.25f},                {Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f},
      {Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f}, {Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
      {Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f},  {Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f},
      {Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f}, {Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f},
      {Mathf::Repeat(5.5f, 2.0f), 1.5f},             {Mathf::Repeat(-0.5f, 2.0f), 1.5f},
      {Mathf::PingPong(3.0f, 2.0f), 1.0f},           {Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance has to grow with the values: near 100000 neighbouring floats are already about
  // 0.008 apart.
  EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.01f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 3);
  // Flooring goes toward negative infinity; a plain cast to int would give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

TEST(EngineMathTest, VectorsColoursAndRects) {
  // The distance is 5, so a step of 2.5 lands halfway; the longer step below stops at the target.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), (Vector2{1.5f, 2.0f}));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f), (Vector2{3, 4}));
  EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
  EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), (Vector3{1, 2, 3}));
  EXPECT_EQ(Color::FromHex("#FF8000"), Color::FromRgba8(255, 128, 0));
  EXPECT_EQ(Color::FromHex("00000000"), Color::Clear());
  // Five digits or a non-hex digit give an empty result; the leading # is optional.
  EXPECT_FALSE(Color::FromHex("#12345"));
  EXPECT_FALSE(Color::FromHex("#GG0000"));
  const Rect r{0, 0, 10, 5};
  // Edges are inclusive: the far corner is contained, and rectangles that merely touch there
  // overlap.
  EXPECT_TRUE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({10.1f, 5}));
  EXPECT_EQ(r.Center(), (Vector2{5, 2.5f}));
  EXPECT_TRUE(r.Overlaps({10, 5, 1, 1}));
  EXPECT_FALSE(r.Overlaps({11, 0, 1, 1}));
}

TEST(EngineRandomTest, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
    return out;
  };
  Random::Seed(42);
  const auto first = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(EngineRandomTest, RangesStayInsideTheirBounds) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The int range excludes its upper bound, leaving -2 to 2, five values; the float range may
    // return its bound.
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(1.5f, 2.0f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(seen.size(), 5u);  // every value of the range comes up
  EXPECT_EQ(Random::Range(4, 4), 4);
  // An empty or reversed range returns the first argument.
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  // The width of this range, 4294967295, does not fit in an int.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Engine
