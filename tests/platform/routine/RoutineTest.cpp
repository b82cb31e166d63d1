/*
 * Runs coroutine routines against a real World, frame by frame, and checks in which frame each
 * step happens. The tests start a routine on a host component, advance the world by fixed steps
 * and compare a list of strings such as "r resumes@8" with the expected frames. StartRoutine runs
 * the body at once up to its first wait, so code before that wait is seen before a frame has run.
 * Later tests cover the ways a routine ends: an exception, a stopped handle, a host that is
 * disabled or destroyed, and the end of the world itself.
 */
#include "platform/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/routine/Awaitables.h"
#include "platform/routine/Completion.h"

namespace Engine {
namespace {

class Host : public Component {};

// A binary fraction below the world's largest scaled step, so the clocks add up exactly.
constexpr float Step = 0.0625f;

// A world with one host and the frames run so far; frame numbers count from 1.
class RoutineTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and
  // GameObject::Create below is given no world as an argument.
  World world;
  GameObject& object = GameObject::Create("host");
  Host& host = object.AddComponent<Host>();
  std::vector<std::string> events;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(Step);
  }
  // The frame that runs next, as the routine sees it during that frame.
  std::string Mark(const std::string& what) const { return what + "@" + std::to_string(Time::FrameCount() + 1); }
};

// Parameters by value: a coroutine outlives the caller's temporaries.
Routine Record(std::vector<std::string>& events, std::string name, WaitAwaiter wait) {
  // FrameCount still holds the number of finished frames while a frame runs, hence the + 1: during
  // the first frame it is 0 and the text says @1.
  events.push_back(name + " begins@" + std::to_string(Time::FrameCount() + 1));
  co_await std::move(wait);
  events.push_back(name + " resumes@" + std::to_string(Time::FrameCount() + 1));
}

TEST_F(RoutineTest, WaitsResumeInTheRightFrameOnTheirClock) {
  struct Case {
    const char* name;
    float timeScale;
    // A factory rather than a stored wait, because Record takes the awaiter by value and moves it
    // into its co_await.
    std::function<WaitAwaiter()> wait;
    int resumeFrame;  // 0: not within twenty frames
  };
  // Expected frames follow from the step: 0.5 / 0.0625 = 8 frames at full speed, and 0.5 / 0.03125
  // = 16 at half speed. At scale 0 the scaled clock stands still, while real-time and next-frame
  // waits go on.
  const std::vector<Case> cases = {
      {"scaled 0.5s", 1.0f, [] { return WaitSeconds(0.5); }, 8},
      {"scaled 0.5s at half speed", 0.5f, [] { return WaitSeconds(0.5); }, 16},
      {"scaled 0.5s at time scale 0", 0.0f, [] { return WaitSeconds(0.5); }, 0},
      {"scaled 0s", 1.0f, [] { return WaitSeconds(0); }, 1},
      {"real 0.5s at time scale 0", 0.0f, [] { return WaitRealSeconds(0.5); }, 8},
      {"next frame at time scale 0", 0.0f, [] { return NextFrame(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Time::SetTimeScale(c.timeScale);
    StartRoutine(host, Record(events, "r", c.wait()));
    // No frame runs between the start and this line, so the routine began in frame before + 1. The
    // world is shared by the cases: the second starts with before = 20 and resumes in frame 36.
    const std::size_t before = Time::FrameCount();
    Frames(20);
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events[0], "r begins@" + std::to_string(before + 1));
    if (c.resumeFrame == 0) {
      EXPECT_EQ(events.size(), 1u);
      // This wait is still pending; left running, it would write into the events of a later case
      // once the time scale is above 0.
      StopAllRoutines(host);
    } else {
      ASSERT_EQ(events.size(), 2u);
      EXPECT_EQ(events[1], "r resumes@" + std::to_string(before + c.resumeFrame));
    }
  }
  // The scale is set through a static call, not on this test's world, so it is put back to normal
  // speed.
  Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, AWaitStartedDuringAFrameNeverEndsInThatFrame) {
  struct Starter : Component {
    std::vector<std::string>* events = nullptr;
    void Update() override {
      // The count is 1 during the second frame, so the routine starts in the middle of frame 2.
      // Its NextFrame must then end in frame 3, not in a later phase of frame 2.
      if (Time::FrameCount() == 1) StartRoutine(*this, Record(*events, "n", NextFrame()));
    }
  };
  object.AddComponent<Starter>().events = &events;
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"n begins@2", "n resumes@3"}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrameAndGoesOnAtOnceWhenAlreadyTrue) {
  int checks = 0;
  bool open = false;
  // The captures live in the lambda object, not in the coroutine's own frame. The lambda therefore
  // has to be a named local that outlives the routine; calling a temporary would leave the
  // references dangling after the first wait.
  auto routine = [&]() -> Routine {
    co_await WaitUntil([] { return true; });
    events.push_back(Mark("past true"));
    co_await WaitUntil([&] {
      ++checks;
      return open;
    });
    events.push_back(Mark("opened"));
  };
  StartRoutine(host, routine());
  Frames(3);
  EXPECT_EQ(checks, 4);  // once when the wait began, then once a frame
  open = true;
  Frames(2);
  // Frame 4 makes the fifth check and finds it true; frame 5 makes none, because the wait is over.
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"past true@1", "opened@4"}));
}

TEST_F(RoutineTest, CompletionsResumeTheFrameAfterTheyAreDone) {
  Completion<std::string> response;
  Completion<> ready;
  auto routine = [&]() -> Routine {
    const std::string body = co_await response;
    events.push_back(Mark("got " + body));
    co_await ready;  // done before the await: no wait at all
    events.push_back(Mark("ready"));
  };
  StartRoutine(host, routine());
  Frames(2);
  EXPECT_TRUE(events.empty());
  ready.Complete();
  // The lambda owns a copy of the completion, and completing that copy completes the original too,
  // as the refused second Complete shows. It is mutable so that Complete can be called on the
  // captured copy. The join puts completion before the next frame.
  std::thread worker([response]() mutable { EXPECT_TRUE(response.Complete("ok")); });
  worker.join();
  EXPECT_FALSE(response.Complete("again"));
  Frames(1);  // frame 3 sees it done
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"got ok@4", "ready@4"}));
  EXPECT_EQ(response.Value(), "ok");
}

Routine Inner(std::vector<std::string>& events, bool fail) {
  events.push_back("inner begins");
  co_await NextFrame();
  co_await NextFrame();
  if (fail) throw std::runtime_error("inner failed");
  events.push_back("inner ends@" + std::to_string(Time::FrameCount() + 1));
}

// Each Inner takes two frames and the next one begins in the frame where the last one ended: the
// first ends in frame 2, the second throws in frame 4, the third in frame 6. The third exception
// is not caught, so it ends the outer routine and goes to the log.
TEST_F(RoutineTest, NestedRoutinesRunInlineAndPassTheirExceptionsOut) {
  auto outer = [&]() -> Routine {
    co_await Inner(events, false);
    events.push_back(Mark("outer goes on"));
    try {
      co_await Inner(events, true);
    } catch (const std::runtime_error& error) {
      events.push_back(Mark(std::string("caught ") + error.what()));
    }
    co_await Inner(events, true);
    events.push_back("never");
  };
  Log::ClearRecent();
  const RoutineHandle handle = StartRoutine(host, outer());
  EXPECT_EQ(events, (std::vector<std::string>{"inner begins"}));
  Frames(8);
  EXPECT_EQ(events, (std::vector<std::string>{"inner begins", "inner ends@2", "outer goes on@2", "inner begins",
                                              "caught inner failed@4", "inner begins"}));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "ended by an exception: inner failed"));
  EXPECT_FALSE(handle.IsRunning());
}

// Counts the live frames of a routine through a local's destructor.
struct Alive {
  int& count;
  explicit Alive(int& c) : count(c) { ++count; }
  ~Alive() { --count; }
};

TEST_F(RoutineTest, AHostDestroyedOrDisabledEndsItsRoutinesSilently) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Host&)> act;
    int resumesAfter = 0;  // in the frames after the act
  };
  // Each act hits a routine that resumes once a frame, since its wait equals one step. After two
  // frames resumed is 2, and just the deferred Destroy lets it reach 3. Disabling ends the routine
  // for good; enabling the component again does not revive it.
  const std::vector<Case> cases = {
      {"destroyed at once", [](GameObject& o, Host&) { GameObject::DestroyImmediate(o.Self()); }},
      // Alive through the next frame, gone at its end.
      {"destroyed at the end of the frame", [](GameObject& o, Host&) { GameObject::Destroy(o.Self()); }, 1},
      {"component destroyed", [](GameObject&, Host& h) { GameObject::DestroyImmediate(h.Self()); }},
      {"component disabled and enabled again",
       [](GameObject&, Host& h) {
         h.SetEnabled(false);
         h.SetEnabled(true);
       }},
      {"object deactivated", [](GameObject& o, Host&) { o.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& owner = GameObject::Create(c.name);
    Host& h = owner.AddComponent<Host>();
    int alive = 0;
    int resumed = 0;
    auto routine = [&]() -> Routine {
      // Lives in the coroutine's frame, so alive drops to 0 only when that frame is destroyed, not
      // merely when the routine stops being resumed.
      const Alive guard(alive);
      for (;;) {
        co_await WaitSeconds(Step);
        ++resumed;
      }
    };
    Log::ClearRecent();
    const RoutineHandle handle = StartRoutine(h, routine());
    Frames(2);
    EXPECT_EQ(resumed, 2);
    c.act(owner, h);
    Frames(3);
    EXPECT_EQ(resumed, 2 + c.resumesAfter);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  }
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnHostNeverResumesAgain) {
  int after = 0;
  auto routine = [&]() -> Routine {
    co_await NextFrame();
    // The host goes away while its routine is on the stack, so the coroutine's frame must outlast
    // this call. Nothing after this point may use object or host.
    GameObject::DestroyImmediate(object.Self());
    ++after;  // the rest of this step still runs
    co_await NextFrame();
    ++after;
  };
  StartRoutine(host, routine());
  Frames(4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(world.Service<RoutineRunner>().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAndStartingRules) {
  int steps = 0;
  auto counting = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      ++steps;
    }
  };
  const RoutineHandle a = StartRoutine(host, counting());
  const RoutineHandle b = StartRoutine(host, counting());
  Frames(1);
  EXPECT_EQ(steps, 2);
  StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  Frames(1);
  EXPECT_EQ(steps, 3);
  StopAllRoutines(host);
  Frames(1);
  EXPECT_EQ(steps, 3);

  // A routine that stops itself ends at its next wait.
  RoutineHandle self;
  auto stopper = [&]() -> Routine {
    co_await NextFrame();
    self.Stop();
    ++steps;
    co_await NextFrame();
    ++steps;
  };
  self = StartRoutine(host, stopper());
  Frames(3);
  // Three steps were counted before; the one after Stop makes 4, and the wait that follows never
  // resumes.
  EXPECT_EQ(steps, 4);

  Log::ClearRecent();
  host.SetEnabled(false);
  const RoutineHandle refused = StartRoutine(host, counting());
  EXPECT_FALSE(refused.IsRunning());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "not active and enabled"));
}

// Uses no fixture, so the world can be destroyed inside the test while alive, declared outside its
// scope, is still there to be checked.
TEST(Routine, RoutinesLeftRunningAreFreedWithTheWorld) {
  int alive = 0;
  auto routine = [&]() -> Routine {
    const Alive guard(alive);
    co_await WaitUntil([] { return false; });
  };
  {
    World inner;
    GameObject& o = GameObject::Create("o");
    StartRoutine(o.AddComponent<Host>(), routine());
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace Engine
