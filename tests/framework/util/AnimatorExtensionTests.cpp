/*
 * Tests SetAnimatorFrame, which moves an animator to a given fraction of a clip and holds it there
 * with a speed of zero. The object's rotation is read right after the call and again some frames
 * later, and a null animator must throw.
 */
#include "framework/util/AnimatorExtension.h"

#include <gtest/gtest.h>

#include "framework/core/QorvinException.h"
#include "platform/effects/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

TEST(AnimatorExtension, ShowsTheStateAtTheGivenPointAndHoldsIt) {
  Engine::World world;
  Engine::GameObject& go = Engine::GameObject::Create("Spinner");
  auto& animator = go.AddComponent<Engine::Animator>();
  Engine::AnimationClip clip;
  clip.name = "Spin";
  clip.length = 2.f;
  // The rotation goes from 0 to 180 degrees in 2 seconds, so the fraction 0.5 means 90 degrees;
  // read as seconds it would give 45.
  clip.tracks.push_back({"", Engine::AnimatedProperty::Rotation, {{0.f, 0.f}, {2.f, 180.f}}});
  animator.AddClip(clip);
  world.RunFrame(1.f / 60.f);

  Qorvin::AnimatorExtension::SetAnimatorFrame(&animator, "Spin", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator.speed, 0.f);
  EXPECT_EQ(animator.CurrentClip(0), "Spin");
  EXPECT_NEAR(go.LocalRotation(), 90.f, 1e-3f);
  // If the clip were still playing, these ten frames would add about 15 degrees.
  for (int i = 0; i < 10; ++i) world.RunFrame(1.f / 60.f);
  EXPECT_NEAR(go.LocalRotation(), 90.f, 1e-3f) << "stopped at that point";
}

TEST(AnimatorExtension, NoAnimatorThrows) {
  try {
    Qorvin::AnimatorExtension::SetAnimatorFrame(nullptr, "Spin", 0, 0.5f);
    ADD_FAILURE() << "no exception";
  } catch (const Qorvin::QorvinException& e) {
    EXPECT_STREQ(e.what(), "Animator Is Null");
  }
}

}  // namespace
