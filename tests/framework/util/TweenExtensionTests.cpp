// The tween helpers on a real world, stepped in exact 0.05 s frames.
#include <gtest/gtest.h>

#include <vector>

#include "framework/util/NumScrollBase.h"
#include "framework/util/TweenExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"

namespace {

using Engine::GameObject;
using Qorvin::TweenExtension;

class TweenExtensionTest : public testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(0.05f);
  }
  Engine::World world;
};

TEST_F(TweenExtensionTest, NumberScrollCountsEveryValueUpToTheTarget) {
  std::vector<int> seen;
  Engine::Sequence sequence = Engine::Sequence::Create();
  // The helper returns the sequence it was given, so calls can be chained.
  EXPECT_EQ(&TweenExtension::NumberScroll(sequence, 3, 9, 0.5f, [&](int v) { seen.push_back(v); }),
            &sequence);
  // Twelve frames make 0.6 s, past the 0.5 s of the scroll.
  Frames(12);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 9);
  // Frames that land on the same whole number must not report it twice. The start value 3 is not
  // reported either, as the check on seen.front() shows.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i - 1], seen[i]) << "only new values";
  EXPECT_GT(seen.front(), 3);
  EXPECT_FALSE(sequence.IsActive()) << "the sequence completed";
}

TEST_F(TweenExtensionTest, ButtonShakeWaitsForPlayThenRunsItsSteps) {
  GameObject& button = GameObject::Create("Button");
  Engine::Sequence shake = TweenExtension::GenterateButtonShake(button, 10.f, 0.2f, 1.2f, false);
  Frames(4);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 1.f) << "made paused";
  // The terms are scaling up, the first tilt, five swings from side to side, the return to 0,
  // scaling down and the wait, 2.6 s in all. The times checked below follow from adding them up.
  EXPECT_NEAR(shake.Duration(), 0.3f + 0.1f + 5 * 0.2f + 0.1f + 0.1f + 1.f, 1e-4f);

  shake.Play();
  Frames(6);  // 0.3 s: scaled up
  EXPECT_NEAR(button.LocalScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(button.LocalRotation(), 0.f, 1e-3f);
  Frames(2);  // 0.4 s: at -rotAng
  EXPECT_NEAR(button.LocalRotation(), -10.f, 1e-3f);
  Frames(4);  // 0.6 s: at +rotAng
  EXPECT_NEAR(button.LocalRotation(), 10.f, 1e-3f);
  Frames(18);  // 1.5 s: back to 0, scaling down
  EXPECT_NEAR(button.LocalRotation(), 0.f, 1e-3f);
  Frames(2);  // 1.6 s: scale back to 1, then the one-second wait
  EXPECT_NEAR(button.LocalScale().x, 1.f, 1e-3f);
  Frames(20);
  // This sequence stays active after its end, unlike the one in the scroll test above, which goes
  // inactive on completion.
  EXPECT_TRUE(shake.IsActive()) << "kept after completion";
  EXPECT_TRUE(shake.IsComplete());
}

TEST_F(TweenExtensionTest, LoopingButtonShakeStartsOver) {
  GameObject& button = GameObject::Create("Button");
  Engine::Sequence shake = TweenExtension::GenterateButtonShake(button, 10.f, 0.2f, 1.2f, true);
  shake.Play();
  Frames(52 + 5);  // one pass of 2.6 s, then 0.25 s of the next
  EXPECT_TRUE(shake.IsPlaying());
  // Scaling up takes 0.3 s, so after 0.25 s of the second pass the scale is 1 + 0.2 * 0.25 / 0.3,
  // about 1.167.
  EXPECT_NEAR(button.LocalScale().x, 1.f + 0.2f * 0.25f / 0.3f, 1e-2f) << "scaling up again";
}

// Records the values the base class reports, so tests can check the sequence of numbers shown.
class Counter : public Qorvin::NumScrollBase {
 public:
  std::vector<int> shown;

 protected:
  void OnceScrollCallback(int val) override { shown.push_back(val); }
};

TEST_F(TweenExtensionTest, NumScrollRollsFromTheShownValueAndReportsTheEnd) {
  auto& counter = GameObject::Create("Counter").AddComponent<Counter>();
  int completed = 0;
  // The callback is set once and runs at the end of each roll, so completed reaches 2 after the
  // second.
  counter.Init([&] { ++completed; });
  counter.StartUpdateProgress(4, 0.2f);
  Frames(6);
  EXPECT_EQ(counter.shown.back(), 4);
  EXPECT_EQ(counter.SelfProgress(), 4);
  EXPECT_EQ(completed, 1);

  // Cleared so that only the second roll is checked. It starts from the 4 already shown and
  // reports 5 and 6, without repeating 4.
  counter.shown.clear();
  counter.StartUpdateProgress(6, 0.2f);
  Frames(6);
  EXPECT_EQ(counter.shown, (std::vector<int>{5, 6})) << "the second roll starts at 4";
  EXPECT_EQ(completed, 2);

  // Opening resets the progress to 0, so a roll no longer continues from the last number.
  counter.OnOPen();
  EXPECT_EQ(counter.SelfProgress(), 0);
}

TEST_F(TweenExtensionTest, NumScrollStopsWithItsComponent) {
  GameObject& object = GameObject::Create("Counter");
  auto& counter = object.AddComponent<Counter>();
  int completed = 0;
  counter.Init([&] { ++completed; });
  counter.StartUpdateProgress(100, 1.f);
  // The roll is at 0.1 s of 1 s when its object is destroyed. The 30 frames after that go past its
  // planned end, so a roll still running would have raised completed.
  Frames(2);
  GameObject::DestroyImmediate(object.Self());
  Frames(30);
  EXPECT_EQ(completed, 0);
}

}  // namespace
