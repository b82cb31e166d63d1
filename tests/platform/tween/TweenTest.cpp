/*
 * Checks tweens by running a world in 1/16 second frames and comparing values along the way. A
 * test builds tweens over local variables or game objects, lets Frames or Watch advance them, then
 * looks at the values, at the events that Note recorded, and at whether the handles are still
 * active. Durations are whole numbers of frames, so a linear tween of 0.25 seconds moves a quarter
 * of its way per frame and can be compared with ==. The log is reached through static calls, so
 * the tests that read it clear it first.
 */
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Engine {
namespace {

using Values = std::vector<float>;

TEST_F(TweenTest, AValueMovesWithItsEaseAndCompletesOnce) {
  float value = 2.0f;
  const Tween tween = Linear(value, 4.0f, 0.25f).OnStart(Note("start")).OnComplete(Note("complete"));
  EXPECT_EQ(value, 2.0f);  // nothing before the first frame
  // 0.25 seconds are four frames of 0.5 each. The two extra frames show that the end value holds
  // and that complete is not reported again.
  EXPECT_EQ(Watch(value, 6), (Values{2.5f, 3.0f, 3.5f, 4.0f, 4.0f, 4.0f}));
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "complete@4"}));
  EXPECT_FALSE(tween.IsActive());

  float eased = 0.0f;
  Tween::To([&] { return eased; }, [&](float v) { eased = v; }, 1.0f, 0.25f).SetEase(Ease::InQuad);
  Frames(2);
  // InQuad squares the progress: half way in time gives 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(eased, 0.25f);
}

TEST_F(TweenTest, EveryValueTypeInterpolates) {
  Vector2 v2{};
  Vector3 v3{1, 1, 1};
  Color color = Color::Black();
  Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -4}, 0.25f).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, 9}, 0.25f).SetEase(Ease::Linear);
  Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 0.25f).SetEase(Ease::Linear);
  // Two of four frames, so each component is midway between its start and end, such as 1 to 9
  // giving 5. Black starts with alpha 1, hence 0.5 on the way to 0.
  Frames(2);
  EXPECT_EQ(v2, (Vector2{2, -2}));
  EXPECT_EQ(v3, (Vector3{2, 3, 5}));
  EXPECT_EQ(color.r, 0.5f);
  EXPECT_EQ(color.g, 0.25f);
  EXPECT_EQ(color.a, 0.5f);

  // Integers round; a relative end counts from the start value read after the delay.
  int count = 10;
  std::vector<int> counts;
  Tween::To([&] { return count; }, [&](int v) { counts.push_back(count = v); }, 13, 0.25f).SetEase(Ease::Linear);
  float angle = 30.0f;
  // Relative, so the end is 30 - 360 = -330; as an absolute end it would be -360.
  Tween::To([&] { return angle; }, [&](float v) { angle = v; }, -360.0f, 0.25f).SetEase(Ease::Linear).SetRelative();
  Frames(4);
  EXPECT_EQ(counts, (std::vector<int>{11, 12, 12, 13}));  // 10.75 and 11.5 round up, 12.25 down
  EXPECT_EQ(angle, -330.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndReportEachStep) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Values values;
    int steps;
  };
  // One loop of 0.125 seconds takes two frames. Yoyo runs every second loop backwards, so an even
  // count ends on the start value and an odd one on the end value. The last entry of each list is
  // a frame after completion.
  const std::vector<Case> cases = {
      {"restart", 2, LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}, 2},
      {"yoyo", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 2},
      {"yoyo three times", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    int steps = 0;
    int completes = 0;
    Linear(value, 1.0f, 0.125f)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    EXPECT_EQ(Watch(value, static_cast<int>(c.values.size())), c.values);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
  }

  float endless = 0.0f;
  const Tween forever = Linear(endless, 1.0f, 0.125f).SetLoops(-1, LoopType::Yoyo);
  // A there-and-back trip takes four frames; 101 is 25 trips plus one frame, which is half way up
  // again.
  Frames(101);
  EXPECT_EQ(endless, 0.5f);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
  float value = 0.0f;
  Linear(value, 1.0f, 0.125f).SetDelay(0.125f).OnStart(Note("start"));
  Frames(1);
  value = 0.5f;  // moved by someone else during the delay: the tween starts from here
  // The delay is used up exactly at frame 2, where the tween starts and reads 0.5 without moving
  // yet. The remaining 0.5 is then covered in two frames.
  EXPECT_EQ(Watch(value, 3), (Values{0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(events, (std::vector<std::string>{"start@2"}));
}

TEST_F(TweenTest, KeptTweensCanBeRewoundReplayedAndPlayedBackwards) {
  float value = 0.0f;
  Tween tween = Linear(value, 1.0f, 0.125f).SetAutoKill(false).OnComplete(Note("complete"));
  Frames(3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  // From the completed end, frames 4 and 5 run back to 0 and frame 6 stays there. Arriving at the
  // start is not a completion: the events below have no entry for frame 5.
  tween.PlayBackwards();
  EXPECT_EQ(Watch(value, 3), (Values{0.5f, 0.0f, 0.0f}));
  tween.Restart();
  EXPECT_EQ(Watch(value, 2), (Values{0.5f, 1.0f}));
  tween.Rewind();
  EXPECT_EQ(value, 0.0f);
  Frames(2);
  EXPECT_EQ(value, 0.0f);  // rewound tweens are paused
  // Goto sets the value at once, without a frame, and Play then needs only the second half: frame
  // 11 completes.
  tween.Goto(0.0625f);
  EXPECT_EQ(value, 0.5f);
  tween.Play();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@2", "complete@8", "complete@11"}));
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillCompleteAndKillByTarget) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  TweenLocalPosition(a, Vector3{8, 0, 0}, 1.0f).SetEase(Ease::Linear);
  TweenLocalScale(a, 3.0f, 1.0f).OnKill(Note("a scale killed")).OnComplete(Note("a scale complete"));
  const Tween bMove = TweenLocalPosition(b, Vector3{0, 8, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  // The count covers the position and the scale tween. The kill takes effect at once, so a second
  // call finds nothing.
  EXPECT_EQ(Tween::KillTarget(a.Self()), 2);
  EXPECT_EQ(Tween::KillTarget(a.Self()), 0);
  const Vector3 frozen = a.LocalPosition();
  Frames(2);
  EXPECT_EQ(a.LocalPosition(), frozen);
  EXPECT_EQ(b.LocalPosition().y, 2.0f);
  // Killed between frames 2 and 3, so Note stamps the coming frame. A plain kill reports no
  // completion.
  EXPECT_EQ(events, (std::vector<std::string>{"a scale killed@3"}));

  // Killing with complete jumps to the end first.
  Tween::KillTarget(b.Self(), true);
  EXPECT_EQ(b.LocalPosition(), (Vector3{0, 8, 0}));
  EXPECT_FALSE(bMove.IsActive());

  float value = 0.0f;
  Linear(value, 1.0f, 1.0f).OnComplete(Note("value complete"));
  // The count of 1 also shows that the tweens killed above are no longer registered.
  EXPECT_EQ(Tween::KillAll(true), 1);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsDroppedNeverStepped) {
  GameObject& object = GameObject::Create("moving");
  GameObject* raw = &object;
  int steps = 0;
  // The setter uses the raw pointer: stepping after the destroy would touch freed memory.
  const Tween tween = Tween::To([raw] { return raw->LocalRotation(); },
                                [raw, &steps](float degrees) {
                                  ++steps;
                                  raw->SetLocalRotation(degrees);
                                },
                                90.0f, 1.0f)
                          .SetTarget(object.Self())
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
  // No SetTarget here: the helper has to bind the tween to the object itself for it to be dropped
  // below.
  const Tween shortcut = TweenLocalRotation(object, 90.0f, 1.0f);
  Frames(2);
  EXPECT_EQ(steps, 2);
  GameObject::DestroyImmediate(object.Self());
  // With the two frames before, this is longer than the 16 frames of the tweens, so one that was
  // still alive would have stepped and completed.
  Frames(20);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(shortcut.IsActive());
  // Dropping a tween for a lost target runs neither OnComplete nor OnKill.
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  Linear(scaled, 1.0f, 0.25f);
  Linear(unscaled, 1.0f, 0.25f).SetUpdate(true);
  Frames(1);
  Time::SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(scaled, 0.25f);
  EXPECT_EQ(unscaled, 0.75f);
  Time::SetTimeScale(0.5f);
  // At half speed two frames add one frame's worth of scaled time, taking scaled from 0.25 to 0.5.
  Frames(2);
  EXPECT_EQ(scaled, 0.5f);
  Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ZeroDurationTweensRunOnceAndEndlessZeroLengthLoopsAreRefused) {
  float value = 0.0f;
  int sets = 0;
  int completes = 0;
  Tween::To([&] { return value; },
            [&](float v) {
              ++sets;
              value = v;
            },
            5.0f, 0.0f)
      .SetLoops(3)
      .OnComplete([&] { ++completes; });
  // With no duration the three loops collapse into one set and one completion, both within these
  // frames.
  Frames(4);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completes, 1);

  Log::ClearRecent();
  int refusedSets = 0;
  const Tween refused =
      Tween::To([] { return 0.0f; }, [&](float) { ++refusedSets; }, 1.0f, 0.0f).SetLoops(-1, LoopType::Yoyo);
  int callbacks = 0;
  // A sequence holding just a callback has zero length too, so looping it endlessly must be
  // refused in the same way.
  const Sequence refusedSequence = Sequence::Create().AppendCallback([&] { ++callbacks; });
  Tween(refusedSequence).SetLoops(-1);
  Frames(3);
  EXPECT_FALSE(refused.IsActive());
  EXPECT_FALSE(refusedSequence.IsActive());
  EXPECT_EQ(refusedSets, 0);
  EXPECT_EQ(callbacks, 0);
  // One error for each refused tween; the log was cleared above so that nothing older is counted.
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 2u);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "endless loop of zero length"));
}

TEST_F(TweenTest, CallbacksMayKillStartAndDestroyDuringAPass) {
  GameObject& target = GameObject::Create("target");
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween other = Linear(b, 1.0f, 1.0f);
  Tween started;
  // Completes on frame 1, in the middle of the pass: it kills a tween already stepped, adds a new
  // one and destroys the target of another.
  Linear(a, 1.0f, 0.0625f).OnComplete([&] {
    other.Kill();
    started = Linear(c, 1.0f, 0.125f);
    GameObject::DestroyImmediate(target.Self());
  });
  const Tween onTarget = TweenLocalPosition(target, Vector3{1, 1, 1}, 1.0f);
  // Declared before it is assigned so that the callback can capture it by reference. The handle is
  // filled in before the first frame can run the callback.
  Tween self;
  self = Linear(a, 2.0f, 1.0f).SetDelay(0.0625f).OnUpdate([&] { self.Kill(); });
  Frames(1);
  EXPECT_FALSE(other.IsActive());
  EXPECT_FALSE(onTarget.IsActive());
  EXPECT_TRUE(started.IsActive());
  EXPECT_EQ(c, 0.0f);  // made during the pass: first moves next frame
  Frames(1);
  EXPECT_EQ(c, 0.5f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(b, 0.0625f);  // stepped once, before it was killed
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
  float value = 0.0f;
  std::vector<std::string> seen;
  Tween tween = Linear(value, 1.0f, 0.25f);
  // Captures too big for std::function's inline buffer: replacing the running one would free them.
  const std::string first(64, 'a');
  tween.OnUpdate([&, first, tween]() mutable {
    seen.push_back(first.substr(0, 1));
    const std::string second(64, 'b');
    tween.OnUpdate([&seen, second] { seen.push_back(second.substr(0, 1)); });
    // Reads the capture after the replacement, which works only if the running callback is kept
    // alive until it returns.
    seen.push_back(first.substr(0, 1) + "!");
  });
  Frames(3);
  // The replacement first runs on frame 2, not within the call that installed it.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a!", "b", "b"}));
}

TEST_F(TweenTest, ThrowingSettersDropTheTweenAndNestedTweensRefuseDirectControl) {
  Log::ClearRecent();
  const Tween throwing =
      Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
  // The exception must stay inside the pass: it ends up in the log and the tween is dropped, while
  // RunFrame returns normally.
  Frames(1);
  EXPECT_FALSE(throwing.IsActive());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "bad setter"));

  float value = 0.0f;
  Tween inner = Linear(value, 1.0f, 0.25f);
  // From here the sequence drives inner, so the Kill below is refused with an error and leaves it
  // running.
  Sequence::Create().Append(inner);
  inner.Kill();
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "inside a sequence"));
  Frames(2);
  // Two of four frames were played, which proves that the refused Kill changed nothing.
  EXPECT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace Engine
