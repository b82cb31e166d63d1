#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
  for (const Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(ToString(ease)));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
    // Near both ends and across the middle (where in-out curves switch formulas) the curve moves
    // by a little for a little step: a wrong piece would jump.
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
      ASSERT_TRUE(std::isfinite(value));
      EXPECT_LT(std::fabs(value - previous), 0.05f) << "at " << i;
      previous = value;
    }
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutCirc, 0.5f, 0.8660254f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f);
  }
  // Back goes below zero early on (the overshoot), more with a larger overshoot.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f, 3.0f), Evaluate(Ease::InBack, 0.2f));
}

}  // namespace
}  // namespace Engine
