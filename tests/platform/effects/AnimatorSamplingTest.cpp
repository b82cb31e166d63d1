// The animator's shortcuts (a remembered key span per track, one lookup per path in a row, the
// axes of an anchored position written together) must write what sampling each track afresh and
// applying the tracks one by one, in order, writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/effects/Animator.h"
#include "platform/engine/Math.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// A fresh search for the span, written out independently of the track's own code.
float Sample(const AnimationTrack& track, float time) {
  // Times before the first key or after the last take that key's value, so the search below only
  // sees a time between them and stops before running off the end. An empty track gives 0.
  const auto& keys = track.keys;
  if (keys.empty()) return 0.f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The search steps on at equality, so of two keys at the same time the later one wins: with
  // values 2 and 5 both at 0.3, time 0.3 gives 5. It also leaves b.time above time, so the
  // division below has no zero divisor.
  std::size_t i = 0;
  while (keys[i + 1].time <= time) ++i;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  // A stepped track holds the value of the key behind it until the next key is reached.
  if (track.step) return a.value;
  return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

TEST(AnimationTrack, ARememberedSpanSamplesWhatAFreshSearchDoes) {
  const std::vector<AnimationTrack> tracks = {
      {"", AnimatedProperty::Alpha, {{0.5f, 3.f}}},
      {"", AnimatedProperty::Alpha, {{0.f, 0.f}, {1.f, 10.f}}},
      {"", AnimatedProperty::Alpha, {{0.f, 1.f}, {0.25f, 1.08f}, {0.5f, 0.85f}, {0.75f, 2.f}, {1.f, -4.f}}},
      {"", AnimatedProperty::Alpha, {{0.f, 1.f}, {0.3f, 2.f}, {0.3f, 5.f}, {0.6f, 7.f}, {1.f, 0.f}}},  // a jump
      {"", AnimatedProperty::Active, {{0.f, 0.f}, {0.2f, 1.f}, {0.4f, 0.f}, {0.9f, 1.f}}, true},
  };
  // Played on, wrapped, jumped back and forth, at and beyond keys and ends.
  const std::vector<float> times = {-1.f, 0.f, 0.05f, 0.1f, 0.25f, 0.26f, 0.3f, 0.31f, 0.5f, 0.74f, 0.75f,
                                    0.99f, 1.f, 1.5f, 0.02f, 0.6f, 0.3f, 0.2999f, 0.f, 0.9f, 0.4f, 0.41f};
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    // Starting spans may lie past the track's keys, as 1000 does, and still have to give the right
    // samples: the remembered span is only a hint.
    for (const std::uint32_t start : {0u, 1u, 3u, 1000u}) {
      // Shared by all times of a run, so each call starts from the span the previous one left,
      // even when time jumps back.
      std::uint32_t segment = start;
      for (const float time : times) {
        EXPECT_EQ(tracks[t].Evaluate(time, segment), Sample(tracks[t], time))
            << "track " << t << ", span first remembered " << start << ", time " << time;
        EXPECT_EQ(tracks[t].Evaluate(time), Sample(tracks[t], time)) << "track " << t << ", time " << time;
      }
    }
  }
}

// One animated box with a child, off centre, with anchors and pivots that make the anchored
// position differ from the local one.
GameObject& Box(const std::string& name, GameObject& parent) {
  // Called once for the animated copy and once for the one moved by hand. The two differ only in
  // name, so equal writes leave equal positions.
  GameObject& holder = UIScene::Place(GameObject::Create(name, &parent), {-120.f, 300.f}, {600.f, 400.f});
  GameObject& box = UIScene::Place(GameObject::Create("Box", &holder), {40.f, -25.f}, {200.f, 120.f});
  auto* rect = box.GetComponent<RectTransform>();
  rect->SetAnchorMin({0.2f, 0.7f});
  rect->SetAnchorMax({0.2f, 0.7f});
  rect->SetPivot({0.3f, 0.6f});
  Image& glow = UIScene::AddImage("Glow", box, {5.f, 5.f}, {50.f, 60.f});
  glow.GetRectTransform().SetAnchorMin({1.f, 0.f});
  glow.GetRectTransform().SetAnchorMax({1.f, 0.f});
  // Gives the box a Graphic, which the Alpha tracks with an empty path write to.
  box.AddComponent<Image>();
  return box;
}

// The tracks applied one at a time through the plain setters.
void ApplyByHand(GameObject& box, const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    // An empty path means the box itself. A path that finds nothing is skipped, which the
    // "Missing" track relies on.
    GameObject* target = track.path.empty() ? &box : box.FindChild(track.path);
    if (target == nullptr) continue;
    const float value = Sample(track, time);
    RectTransform* rect = target->GetComponent<RectTransform>();
    // Read again for each track, because an earlier one may have just moved the same object;
    // values kept from before the loop would undo that.
    Vector3 local = target->LocalPosition();
    Vector3 scale = target->LocalScale();
    switch (track.property) {
      case AnimatedProperty::AnchoredPositionX: rect->SetAnchoredPositionX(value); break;
      case AnimatedProperty::AnchoredPositionY: rect->SetAnchoredPositionY(value); break;
      case AnimatedProperty::LocalPositionX: local.x = value; target->SetLocalPosition(local); break;
      case AnimatedProperty::LocalPositionY: local.y = value; target->SetLocalPosition(local); break;
      case AnimatedProperty::Scale: scale.x = scale.y = value; target->SetLocalScale(scale); break;
      case AnimatedProperty::Rotation: target->SetLocalRotation(value); break;
      case AnimatedProperty::Alpha: target->GetComponent<Graphic>()->color.a = value; break;
      default: FAIL() << "the table uses no other property";
    }
  }
}

// Keys must be given in rising time, since Sample searches them in that order.
AnimationTrack Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys, bool step = false) {
  AnimationTrack track{std::move(path), property, {}, step};
  track.keys.assign(keys.begin(), keys.end());
  return track;
}

TEST(Animator, WritesWhatTheTracksWriteOneByOne) {
  using P = AnimatedProperty;
  struct Case {
    const char* name;
    std::vector<AnimationTrack> tracks;
  };
  // In the second case the order shows in the result: at 0.5 s the anchored X goes to -90, then
  // the local X to 70, and the 70 has to stand. Joining the anchored X with the later Y would
  // write -90 last. In the third, Glow's Y is written twice and the later, stepped track has to
  // win.
  const std::vector<Case> cases = {
      {"a flying note: both axes in a row, then turn, size and fade",
       {Track("", P::AnchoredPositionY, {{0, 0}, {0.5f, 1150}}), Track("", P::AnchoredPositionX, {{0, 0}, {0.5f, -260}}),
        Track("", P::Rotation, {{0, 0}, {0.5f, 18}}), Track("", P::Scale, {{0, 1}, {0.25f, 1.08f}, {0.5f, 0.85f}}),
        Track("", P::Alpha, {{0, 1}, {0.35f, 1}, {0.5f, 0.2f}})}},
      {"a local move between the axes keeps its place in the order",
       {Track("", P::AnchoredPositionX, {{0, 10}, {0.5f, -90}}), Track("", P::LocalPositionX, {{0, 3}, {0.5f, 70}}),
        Track("", P::AnchoredPositionY, {{0, -40}, {0.2f, 15}, {0.5f, 60}})}},
      {"axes of the box and of its child interleaved, one axis twice",
       {Track("", P::AnchoredPositionX, {{0, 5}, {0.5f, 55}}), Track("Glow", P::AnchoredPositionY, {{0, 0}, {0.5f, -30}}),
        Track("Glow", P::AnchoredPositionX, {{0, 8}, {0.3f, 9}, {0.5f, 100}}),
        Track("Glow", P::AnchoredPositionY, {{0, 1}, {0.5f, 2}}, true), Track("", P::AnchoredPositionY, {{0, -7}, {0.5f, 7}}),
        Track("Missing", P::AnchoredPositionX, {{0, 1}, {0.5f, 2}}), Track("Glow", P::Alpha, {{0, 0}, {0.5f, 1}})}},
      {"stepped keys on both axes",
       {Track("Glow", P::AnchoredPositionY, {{0, 1}, {0.1f, 2}, {0.2f, 3}, {0.4f, 4}}, true),
        Track("Glow", P::AnchoredPositionX, {{0, 4}, {0.25f, 8}, {0.3f, 16}}, true)}},
  };
  // Played on, then jumped back and past the end.
  std::vector<float> points;
  // Shares of the clip from 0 to 1, in 25 points: point 12 is 0.5, which is 0.25 s of the 0.5 s
  // clip.
  for (int i = 0; i <= 24; ++i) points.push_back(static_cast<float>(i) / 24.f);
  points.insert(points.end(), {0.5f, 0.1f, 0.95f, 1.2f, 0.f});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIScene scene;
    GameObject& animated = Box("Animated", scene.Root());
    GameObject& byHand = Box("ByHand", scene.Root());
    AnimationClip clip;
    clip.name = "Clip";
    clip.length = 0.5f;
    clip.tracks.assign(c.tracks.begin(), c.tracks.end());
    Animator& animator = animated.AddComponent<Animator>();
    // Stops the animator's own clock, so each pose comes from the point given to Play.
    animator.speed = 0.f;
    animator.AddClip(clip);
    scene.Frame();
    for (const float point : points) {
      animator.Play("Clip", 0, point);
      // Play takes a share of the clip, the hand version seconds: 0.95 becomes 0.475, and 1.2 is
      // clamped to 1, the clip's end at 0.5.
      ApplyByHand(byHand, clip, Mathf::Clamp01(point) * clip.length);
      // Compared before the next Frame, so Play has to write the pose at once. Both copies keep
      // what earlier points left, so a wrong write can also show at a later point.
      for (const char* path : {"", "Glow"}) {
        const GameObject& a = *(*path != '\0' ? animated.FindChild(path) : &animated);
        const GameObject& b = *(*path != '\0' ? byHand.FindChild(path) : &byHand);
        const Vector2 anchoredA = a.GetComponent<RectTransform>()->AnchoredPosition();
        const Vector2 anchoredB = b.GetComponent<RectTransform>()->AnchoredPosition();
        EXPECT_EQ(anchoredA.x, anchoredB.x) << "at " << point << " on '" << path << "'";
        EXPECT_EQ(anchoredA.y, anchoredB.y) << "at " << point << " on '" << path << "'";
        EXPECT_TRUE(a.LocalPosition() == b.LocalPosition()) << "at " << point << " on '" << path << "'";
        EXPECT_TRUE(a.LocalScale() == b.LocalScale()) << "at " << point << " on '" << path << "'";
        EXPECT_EQ(a.LocalRotation(), b.LocalRotation()) << "at " << point << " on '" << path << "'";
        EXPECT_EQ(a.GetComponent<Graphic>()->color.a, b.GetComponent<Graphic>()->color.a) << "at " << point;
      }
      scene.Frame();
    }
  }
}

}  // namespace
}  // namespace Engine
