// The attention jump on a bare rectangle: when jumps begin, the two squashed peaks and the
// rests between them, and that a jump cut short leaves the rectangle as it was.
#include "reward/prizescreens/UIJumpTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A step that divides the jump's tenths of a second, so samples fall on its peaks and rests.
constexpr float JumpStep = 1.f / 80.f;

class UIJumpTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject& object = Engine::GameObject::Create("Entry");
    rect = &object.AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({40.f, 100.f});
    jump = &object.AddComponent<UIJumpTween>();
  }
  // Runs frames until the scaled clock reaches `seconds` since the start.
  void RunTo(double seconds) {
    while (Engine::Time::ScaledTime() + 1e-6 < seconds) world.RunFrame(JumpStep);
  }
  float Y() const { return rect->AnchoredPosition().y; }
  Engine::Vector3 Scale() const { return rect->GetGameObject().LocalScale(); }

  Engine::World world;
  Engine::RectTransform* rect = nullptr;
  UIJumpTween* jump = nullptr;
};

// With the defaults: the first jump 2 s after the start and one every 3 s after it, each 1.1 s
// long: up 80 units and squashed to 0.8 x 1.15 at 0.3 s, back at rest and round at 0.5 s, up
// and squashed again at 0.8 s, down at 1.0 s and round at 1.1 s.
TEST_F(UIJumpTweenTest, JumpsAtTheDelayThenEveryLoopWithTheDoubleJumpsTiming) {
  struct Sample {
    double after;  // seconds into the jump
    float y;
    float scaleX, scaleY;
  };
  const Sample samples[] = {{0.3, 180.f, 0.8f, 1.15f},
                            {0.5, 100.f, 1.f, 1.f},
                            {0.8, 180.f, 0.8f, 1.15f}};
  for (const double due : {2.0, 5.0, 8.0}) {
    SCOPED_TRACE(due);
    while (!jump->IsJumping()) {
      ASSERT_LT(Engine::Time::ScaledTime(), due + 0.5) << "no jump began";
      world.RunFrame(JumpStep);
    }
    // The jump's tweens take their first step in the frame the timer runs out.
    const double begun = Engine::Time::ScaledTime() - JumpStep;
    EXPECT_NEAR(begun, due - JumpStep, 1e-5) << "the timer runs out in the frame that reaches it";
    for (const Sample& sample : samples) {
      SCOPED_TRACE(sample.after);
      RunTo(begun + sample.after);
      EXPECT_TRUE(jump->IsJumping());
      EXPECT_NEAR(Y(), sample.y, 0.05f);
      EXPECT_NEAR(Scale().x, sample.scaleX, 1e-3f);
      EXPECT_NEAR(Scale().y, sample.scaleY, 1e-3f);
      EXPECT_NEAR(rect->AnchoredPosition().x, 40.f, 1e-4f);
    }
    RunTo(begun + 1.0);
    EXPECT_NEAR(Y(), 100.f, 0.05f) << "down after 0.2 s of the last 0.3 s";
    EXPECT_GT(std::fabs(Scale().x - 1.f), 0.005f) << "still settling";
    RunTo(begun + 1.1);
    EXPECT_NEAR(Scale().x, 1.f, 1e-3f);
    EXPECT_NEAR(Scale().y, 1.f, 1e-3f);
    world.RunFrame(JumpStep);
    EXPECT_FALSE(jump->IsJumping()) << "a jump lasts 1.1 s";
    EXPECT_FLOAT_EQ(Y(), 100.f);
  }
}

TEST_F(UIJumpTweenTest, RisesAndFallsOnlyWhileJumping) {
  float highest = 100.f;
  float lowest = 100.f;
  RunTo(2.0);
  const double start = Engine::Time::ScaledTime();
  while (Engine::Time::ScaledTime() < start + 1.2) {
    world.RunFrame(JumpStep);
    highest = std::max(highest, Y());
    lowest = std::min(lowest, Y());
  }
  EXPECT_NEAR(highest, 180.f, 0.5f);
  EXPECT_NEAR(lowest, 100.f, 0.01f) << "the fall ends where the jump began and never below it";
}

TEST_F(UIJumpTweenTest, AnInactiveJumpWaitsAndADisabledOneSettlesAtOnce) {
  jump->active = false;
  RunTo(6.0);
  EXPECT_FALSE(jump->IsJumping());
  EXPECT_FLOAT_EQ(Y(), 100.f);

  jump->active = true;
  jump->timer = 0.f;
  RunTo(6.0 + 0.2);
  ASSERT_TRUE(jump->IsJumping());
  ASSERT_GT(Y(), 120.f);
  jump->SetEnabled(false);
  EXPECT_FALSE(jump->IsJumping());
  EXPECT_FLOAT_EQ(Y(), 100.f);
  EXPECT_FLOAT_EQ(Scale().x, 1.f);
  EXPECT_FLOAT_EQ(Scale().y, 1.f);
  RunTo(7.0);
  EXPECT_FLOAT_EQ(Y(), 100.f) << "nothing of the cut jump plays on";
}

// A loop shorter than a jump starts each jump from the rest, so the rectangle never drifts.
TEST_F(UIJumpTweenTest, OverlappingJumpsDoNotDrift) {
  jump->loopbase = 0.45f;
  RunTo(12.0);
  jump->active = false;
  RunTo(14.0);
  EXPECT_NEAR(Y(), 100.f, 1e-3f);
  EXPECT_NEAR(Scale().x, 1.f, 1e-4f);
}

}  // namespace
