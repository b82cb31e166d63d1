/*
 * Drives burst particles, mitred lines and clip animation frame by frame in a UI scene and checks
 * what comes out. The burst and line tests read the quads the UI system would draw, while the
 * animator tests read scale, rotation and alpha straight from the animated objects. The expected
 * screen numbers put local (0, 0) at (540, 960) with y growing downwards, so local (x, y) lands at
 * (540 + x, 960 - y). Sixty scene frames make one second. The last test builds both components
 * from JSON, which needs their types registered first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/effects/Animator.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// Collects the quads for the scene as it stands now, without running a frame, so a changed
// property can be checked straight away.
DrawList Fill() {
  DrawList list;
  UISystem::Get().FillDrawList(list);
  return list;
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even if the quad is
// rotated.
float CentreY(const DrawQuad& q) { return (q.corners[0].y + q.corners[2].y) * 0.5f; }

TEST(ParticleBurst, EmitsABurstThatRisesFallsFadesAndDies) {
  UIScene scene;
  Random::Seed(7);
  GameObject& object = UIScene::Place(GameObject::Create("Burst", &scene.Root()), {0, 0}, {10, 10});
  ParticleBurst& burst = object.AddComponent<ParticleBurst>();
  burst.burstCount = 5;
  // With no spread and no speed variation the five particles share one path, so quad 0 can stand
  // for the whole burst.
  burst.spread = 0.f;
  burst.speedVariation = 0.f;
  burst.startSpeed = 600.f;
  burst.gravity = Vector2{0, -1200.f};
  burst.lifetime = 1.f;
  EXPECT_FALSE(burst.IsPlaying());
  burst.Play();
  EXPECT_EQ(burst.ParticleCount(), 5u);

  std::vector<float> heights;
  std::vector<float> alphas;
  // 54 frames are 0.9 s, just short of the 1 s lifetime, so five quads must be there in each of
  // them.
  for (int frame = 0; frame < 54; ++frame) {
    scene.Frame();
    const DrawList list = Fill();
    ASSERT_EQ(list.Size(), 5u);
    // Screen y grows downwards, so the subtraction turns it into a height above the emitter at
    // 960.
    heights.push_back(960.f - CentreY(list.Quads()[0]));
    alphas.push_back(list.Quads()[0].color.a);
  }
  // Up at first, the top near 600^2 / (2 * 1200) = 150 after half a second, then down again.
  EXPECT_GT(heights[10], heights[0]);
  const float top = *std::max_element(heights.begin(), heights.end());
  EXPECT_NEAR(top, 150.f, 10.f);
  // At 0.9 s the height is 600 * 0.9 - 600 * 0.81 = 54, well under the limit of about 100.
  EXPECT_LT(heights.back(), top - 50.f);
  EXPECT_LT(alphas.back(), alphas.front());
  // Ten more frames bring the age to about 1.07 s, past the lifetime.
  for (int frame = 0; frame < 10; ++frame) scene.Frame();
  EXPECT_FALSE(burst.IsPlaying());
  EXPECT_TRUE(Fill().Empty());

  // Pooled effects replay each time they are taken out.
  burst.playOnEnable = true;
  // Play is not called here: switching the object off and on must start the burst by itself.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(burst.ParticleCount(), 5u);
  burst.Stop();
  EXPECT_FALSE(burst.IsPlaying());
}

TEST(LineRenderer, DrawsOneQuadPerSegmentWithMitredJoins) {
  UIScene scene;
  GameObject& object = UIScene::Place(GameObject::Create("Line", &scene.Root()), {0, 0}, {10, 10});
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.width = 10.f;
  line.color = Color{1, 1, 0, 1};
  line.SetPositions({{0, 0}, {100, 0}, {100, 100}});
  DrawList list = Fill();
  ASSERT_EQ(list.Size(), 2u);
  // Refers into the local list, so that list has to stay alive; the later Fill calls build lists
  // of their own.
  const DrawQuad& first = list.Quads()[0];
  EXPECT_EQ(first.color, (Color{1, 1, 0, 1}));
  // The start is square: 5 to either side of (0, 0), i.e. screen (540, 955) and (540, 965).
  EXPECT_NEAR(first.corners[0].x, 540.f, 1e-3f);
  EXPECT_NEAR(first.corners[0].y, 955.f, 1e-3f);
  EXPECT_NEAR(first.corners[3].y, 965.f, 1e-3f);
  // The corner at (100, 0) is mitred: the inner edge meets at (95, 5), the outer at (105, -5).
  EXPECT_NEAR(first.corners[1].x, 635.f, 1e-3f);
  EXPECT_NEAR(first.corners[1].y, 955.f, 1e-3f);
  EXPECT_NEAR(first.corners[2].x, 645.f, 1e-3f);
  EXPECT_NEAR(first.corners[2].y, 965.f, 1e-3f);
  // Both quads use the same mitred point, so the join shows neither a gap nor an overlap.
  EXPECT_EQ(list.Quads()[1].corners[0], first.corners[1]);

  // Looping adds the closing segment from (100, 100) back to (0, 0).
  line.loop = true;
  EXPECT_EQ(Fill().Size(), 3u);
  // A single point has no segment, so nothing is drawn even with loop still on.
  line.SetPositions({{0, 0}});
  EXPECT_TRUE(Fill().Empty());
}

AnimationClip PulseClip() {
  AnimationClip clip;
  clip.name = "Pulse";
  clip.length = 2.f;
  // The empty path addresses the animator's own object, "Glow" its child. Scale runs from 1 to 3
  // over 2 s, so it reads 1 + t at time t.
  clip.tracks.push_back(AnimationTrack{"", AnimatedProperty::Scale, {{0, 1}, {2, 3}}});
  // The last key sits at 1 s, halfway through the clip; after it the alpha stays at 1.
  clip.tracks.push_back(AnimationTrack{"Glow", AnimatedProperty::Alpha, {{0, 0}, {1, 1}}});
  // The trailing true makes this a step track: it stays at 0 until the key at 2 s and then reads
  // 90, with nothing in between.
  clip.tracks.push_back(AnimationTrack{"Glow", AnimatedProperty::Rotation, {{0, 0}, {2, 90}}, true});
  return clip;
}

struct AnimatorScene : UIScene {
  GameObject* root = nullptr;
  Image* glow = nullptr;
  Animator* animator = nullptr;
  // The child is in place before the clip is added, so the "Glow" tracks have a target by the time
  // a test plays it.
  AnimatorScene() {
    root = &UIScene::Place(GameObject::Create("Box", &Root()), {0, 0}, {100, 100});
    glow = &UIScene::AddImage("Glow", *root, {0, 0}, {50, 50});
    animator = &root->AddComponent<Animator>();
    animator->AddClip(PulseClip());
  }
};

TEST(Animator, SetsAStateAtANormalisedTimeAndHoldsItWithSpeedZero) {
  AnimatorScene scene;
  scene.animator->speed = 0.f;
  scene.animator->Play("Pulse", 0, 0.25f);  // 0.5 s into the clip
  // Checked before any frame has run: Play itself must apply the pose. Scale is 1 + 0.5 and alpha
  // is 0.5 / 1.
  EXPECT_FLOAT_EQ(scene.root->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(scene.glow->color.a, 0.5f);
  EXPECT_FLOAT_EQ(scene.glow->GetGameObject().LocalRotation(), 0.f);  // a step track holds its key
  for (int i = 0; i < 30; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(scene.root->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(scene.animator->NormalizedTime(), 0.25f);
  EXPECT_EQ(scene.animator->CurrentClip(), "Pulse");
}

TEST(Animator, PlaysToTheEndOrLoops) {
  AnimatorScene scene;
  std::vector<std::string> finished;
  Connection c = scene.animator->OnClipFinished().Connect([&](const std::string& name) { finished.push_back(name); });
  scene.animator->Play("Pulse");
  for (int i = 0; i < 60; ++i) scene.Frame();  // one second
  // One frame more or less shifts the scale by only 1/60, well within the tolerance.
  EXPECT_NEAR(scene.root->LocalScale().x, 2.f, 0.05f);
  EXPECT_NEAR(scene.glow->color.a, 1.f, 1e-3f);
  // 2.5 s in total, past the 2 s length: the clip stops on its last keys and reports its end just
  // once.
  for (int i = 0; i < 90; ++i) scene.Frame();
  EXPECT_FALSE(scene.animator->IsPlaying());
  EXPECT_FLOAT_EQ(scene.root->LocalScale().x, 3.f);
  EXPECT_FLOAT_EQ(scene.glow->GetGameObject().LocalRotation(), 90.f);
  EXPECT_EQ(finished, std::vector<std::string>{"Pulse"});

  scene.animator->clips[0].loop = true;
  scene.animator->speed = 2.f;
  // Starts at 1.8 s; 0.2 s at double speed adds 0.4 s, and 2.2 s wraps to 0.2 s, which is 0.1 of
  // the length.
  scene.animator->Play("Pulse", 1, 0.9f);
  for (int i = 0; i < 12; ++i) scene.Frame();  // 0.2 s at double speed: past the end, wrapped
  EXPECT_TRUE(scene.animator->IsPlaying(1));
  EXPECT_NEAR(scene.animator->NormalizedTime(1), 0.1f, 0.01f);

  Log::ClearRecent();
  scene.animator->Play("Missing");
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "Missing"));
}

TEST(EffectsRegistration, TemplatesCarryClipsAndBursts) {
  // Must come before Instantiate, which has to turn the type names in the JSON into components.
  RegisterEffectComponents();
  UIScene scene;
  std::string error;
  const auto effect = TemplateAsset::Parse("Launch", R"({"root": {"name": "Launch",
      "components": [{"type": "ParticleBurst", "fields": {"burstCount": 12, "gravity": [0, -50], "color": "#FFD700"}},
                     {"type": "Animator", "fields": {"speed": 0, "clips": [
                       {"name": "Spin", "length": 1, "loop": true,
                        "tracks": [{"property": "Rotation", "keys": [[0, 0], [1, 360]]}]}]}}]}})",
                                            error);
  ASSERT_NE(effect, nullptr) << error;
  Log::ClearRecent();
  GameObject* copy = GameObject::Instantiate(*effect, &scene.Root());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  EXPECT_EQ(copy->GetComponent<ParticleBurst>()->burstCount, 12);
  Animator* animator = copy->GetComponent<Animator>();
  ASSERT_EQ(animator->clips.size(), 1u);
  // Halfway between the keys 0 and 360, applied by Play although the speed is 0.
  animator->Play("Spin", 0, 0.5f);
  EXPECT_FLOAT_EQ(copy->LocalRotation(), 180.f);

  const auto bad = TemplateAsset::Parse("Bad", R"({"root": {"name": "Bad", "components": [{"type": "Animator",
      "fields": {"clips": [{"name": "X", "tracks": [{"property": "Wobble", "keys": []}]}]}}]}})", error);
  // Parsing accepts the unknown property name; it is only reported when the template is
  // instantiated.
  ASSERT_NE(bad, nullptr) << error;
  GameObject::Instantiate(*bad, &scene.Root());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "Wobble"));
}

}  // namespace
}  // namespace Engine
