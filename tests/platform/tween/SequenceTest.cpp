/*
 * Runs sequences of tweens frame by frame and compares the values and callbacks with a timeline
 * worked out by hand. The fixture's frame is 1/16 s, so a 0.125 s step takes two frames. Note
 * records a name with the frame it fired in, as in "b done@2", and that frame number keeps
 * counting through a whole test. Sequences must be laid out before their first frame, since later
 * additions are refused.
 */
#include "platform/log/Log.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Engine {
namespace {

using Values = std::vector<float>;

TEST_F(TweenTest, SequenceTimingWithAppendJoinInsertAndIntervals) {
  float a = 0, b = 0, c = 0, d = 0;
  // a: 0..0.25, b: joined with a, 0..0.125, c: appended, 0.25..0.5, d: inserted at 0.125..0.25,
  // then an interval to 0.625 and a callback there.
  const Sequence sequence = Sequence::Create()
                                .Append(Linear(a, 1, 0.25f))
                                .Join(Linear(b, 1, 0.125f).OnComplete(Note("b done")))
                                .Append(Linear(c, 1, 0.25f).OnStart(Note("c starts")))
                                .Insert(0.125f, Linear(d, 1, 0.125f).OnStart(Note("d starts")))
                                .AppendInterval(0.125f)
                                .AppendCallback(Note("callback"));
  Tween(sequence).OnComplete(Note("sequence done"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.625f);

  struct Row {
    float a, b, c, d;
  };
  std::vector<Row> rows;
  // The sequence lasts ten frames (0.625 s); the eleventh shows that nothing moves or fires after
  // the end.
  for (int i = 0; i < 11; ++i) {
    Frames(1);
    rows.push_back({a, b, c, d});
  }
  // Frame 3 is at 0.1875 s: a is 0.1875 / 0.25 = 0.75, b is done, c waits for 0.25 s, and d is
  // (0.1875 - 0.125) / 0.125 = 0.5.
  const std::vector<Row> expected = {
      {0.25f, 0.5f, 0, 0}, {0.5f, 1, 0, 0},    {0.75f, 1, 0, 0.5f}, {1, 1, 0, 1},     {1, 1, 0.25f, 1}, {1, 1, 0.5f, 1},
      {1, 1, 0.75f, 1},    {1, 1, 1, 1},       {1, 1, 1, 1},        {1, 1, 1, 1},     {1, 1, 1, 1},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // Exact comparison works because the times and durations are binary fractions, which floats
    // hold without rounding.
    EXPECT_EQ(rows[i].a, expected[i].a);
    EXPECT_EQ(rows[i].b, expected[i].b);
    EXPECT_EQ(rows[i].c, expected[i].c);
    EXPECT_EQ(rows[i].d, expected[i].d);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"b done@2", "d starts@2", "c starts@4", "callback@10",
                                              "sequence done@10"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequencePrependIntervalAndInsertedCallbacksFireOncePerPass) {
  float a = 0;
  Sequence::Create()
      .InsertCallback(0, Note("at 0"))
      .Append(Linear(a, 1, 0.125f))
      .InsertCallback(0.0625f, Note("at 1/16"))
      .PrependInterval(0.125f);
  // The prepended interval moves what was already laid out by 0.125 s, callbacks included: "at 0"
  // fires in frame 2 and "at 1/16" at 0.1875 s, in frame 3.
  EXPECT_EQ(Watch(a, 5), (Values{0, 0, 0.5f, 1, 1}));
  EXPECT_EQ(events, (std::vector<std::string>{"at 0@2", "at 1/16@3"}));
}

TEST_F(TweenTest, LoopedSequencesReplayTheirStepsEachLoop) {
  float a = 0;
  int callbacks = 0;
  int completes = 0;
  const Sequence restart = Sequence::Create()
                               .Append(Linear(a, 1, 0.125f))
                               .AppendCallback([&] { ++callbacks; })
                               .AppendInterval(0.0625f);
  Tween(restart).SetLoops(3).OnComplete([&] { ++completes; });
  // One loop is 0.1875 s, or three frames: two for the tween and one for the interval. Three loops
  // fill nine frames, and the tenth shows the value resting at 1.
  EXPECT_EQ(Watch(a, 10), (Values{0.5f, 1, 1, 0.5f, 1, 1, 0.5f, 1, 1, 1}));
  EXPECT_EQ(callbacks, 3);
  // The callback inside the sequence runs once a loop, but OnComplete waits for the last loop.
  EXPECT_EQ(completes, 1);

  float y = 0;
  const Sequence yoyo = Sequence::Create().Append(Linear(y, 1, 0.125f)).AppendCallback(Note("end"));
  Tween(yoyo).SetLoops(2, LoopType::Yoyo);
  EXPECT_EQ(Watch(y, 5), (Values{0.5f, 1, 0.5f, 0, 0}));
  // Reached once going forward; going back over it does not fire it again.
  EXPECT_EQ(events, (std::vector<std::string>{"end@12"}));
}

TEST_F(TweenTest, SequenceLayoutRules) {
  float a = 0;
  float b = 0;
  Log::ClearRecent();
  // Left endless, this tween would keep the sequence from ever finishing, so it is cut to one loop
  // with a warning.
  Tween endless = Linear(b, 1, 0.125f).SetLoops(-1);
  Sequence sequence = Sequence::Create().Append(Linear(a, 1, 0.125f)).Append(endless);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "endless tween inside a sequence runs one loop"));
  // One frame starts the sequence, which fixes its layout.
  Frames(1);
  sequence.Append(Linear(a, 1, 0.125f));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "after the sequence started"));
  Tween started = Linear(b, 1, 1);
  Sequence other = Sequence::Create();
  // Both calls come before any frame has run, so the first is accepted and the second is refused
  // only because it would nest the sequence in itself.
  other.Append(started).Append(other);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "a sequence cannot contain itself"));
  Frames(1);
  Sequence::Create().Append(started);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "already in a sequence"));
  // This tween runs a frame on its own first, so it is refused for having started, not for
  // belonging to another sequence.
  Tween late = Linear(b, 1, 1);
  Frames(1);
  Sequence::Create().Append(late);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "already started"));
  Frames(4);
  EXPECT_EQ(a, 1.0f);

  // Killing a sequence kills what it holds.
  float c = 0;
  Tween child = Linear(c, 1, 1);
  Sequence holder = Sequence::Create().Append(child);
  Frames(1);
  holder.Kill();
  EXPECT_FALSE(child.IsActive());
  Frames(1);
  // One frame of a 1 s tween gives 1/16. The frame after the kill adds nothing, so the child
  // stopped with its holder.
  EXPECT_EQ(c, 0.0625f);
}

TEST_F(TweenTest, ASequenceStepWhoseTargetIsGoneIsSkipped) {
  GameObject& object = GameObject::Create("o");
  float before = 0;
  float after = 0;
  int steps = 0;
  const Sequence sequence =
      Sequence::Create()
          .Append(Linear(before, 1, 0.125f))
          .Append(Tween::To([] { return 0.0f; }, [&](float) { ++steps; }, 1.0f, 0.25f).SetTarget(object.Self()))
          .Append(Linear(after, 1, 0.125f));
  Frames(3);
  // The middle step starts at 0.125 s, so its setter runs in frames 2 and 3.
  EXPECT_EQ(steps, 2);
  GameObject::DestroyImmediate(object.Self());
  // Eight frames in all make 0.5 s, the length of all three steps, so the last one can finish even
  // if the dead step keeps its time slot.
  Frames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(after, 1.0f);
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace Engine
