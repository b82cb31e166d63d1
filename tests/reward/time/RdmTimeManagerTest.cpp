// The synchronised clock against a real time endpoint on loopback: device time and retries
// while there is no answer, the service's whole seconds once there is one, focus, the stored
// target moment.
#include "platform/engine/AppFocus.h"
#include "platform/engine/Time.h"
#include "reward/time/LocalDateTime.h"
#include "tests/reward/time/TimeFixture.h"

#include <string>
#include <vector>

namespace RewardTimeTests {
namespace {

// Steps a clock component through frames against a loopback time server and checks which time it
// shows before and after an answer. Until an answer reads, the clock starts from the device time
// and moves with scaled frames; a readable answer replaces that time and stores a target one day
// ahead if none is stored. Answers arrive in real time while each frame adds 0.1 s, so the tests
// use RunUntil to wait for an event and Frames to cover an exact span. RunUntil stops as soon as
// its condition holds, which is why the time can be compared exactly right after it.
Clock::time_point ServerTime(long long seconds = ServerSeconds) {
  return Clock::time_point(std::chrono::seconds(seconds));
}

// Signed seconds as a double, for comparisons with a tolerance: frame steps add up with small
// rounding errors.
double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

TEST_F(TimeFixture, WithoutAnswersTheClockRunsOnDeviceTimeAndAsksEveryTwoScaledSecondsUntilOneReads) {
  StartApp();
  // No frame has run yet, so the time is exactly the device's.
  EXPECT_EQ(RdmTimeManager::NowTime(), DeviceStart);
  ASSERT_TRUE(RunUntil([] { return FailuresLogged() == 1; }));
  EXPECT_FALSE(RdmTimeManager::IsSynchronised());
  const Clock::time_point failedAt = RdmTimeManager::NowTime();
  EXPECT_GE(failedAt, DeviceStart);
  // The bound is loose because the number of frames that pass before the failure depends on real
  // time.
  EXPECT_LT(failedAt, DeviceStart + 1min) << "device time and frame time, nothing else";

  // 19 frames are 1.9 s, just short of the 2 s wait.
  Frames(19);
  EXPECT_FALSE(Asking()) << "no retry before 2 s";
  EXPECT_EQ(FailuresLogged(), 1u);
  EXPECT_NEAR(SecondsBetween(failedAt, RdmTimeManager::NowTime()), 1.9, 1e-3);
  Engine::Time::SetTimeScale(0.0f);
  const Clock::time_point paused = RdmTimeManager::NowTime();
  // At scale 0 these 50 frames would be 5 s of unscaled time, well past the retry, yet they add
  // nothing to the wait or the clock.
  Frames(50);
  EXPECT_FALSE(Asking()) << "the retry waits on scaled time";
  EXPECT_EQ(FailuresLogged(), 1u);
  EXPECT_EQ(RdmTimeManager::NowTime(), paused) << "the clock runs on scaled frame time";
  Engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(RunUntil([] { return FailuresLogged() == 2; }));
  EXPECT_EQ(server.Requests(), 2);
  EXPECT_FALSE(RdmTimeManager::IsSynchronised());

  // The extra 250 ms must be dropped for the exact comparison with ServerTime() below to hold.
  server.AnswerMilliseconds(ServerSeconds * 1000 + 250);
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  EXPECT_EQ(RdmTimeManager::NowTime(), ServerTime()) << "the first answer replaces device time";
  EXPECT_EQ(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey), LocalDateTime::Format(ServerTime() + 24h));
  // 4 s is twice the retry interval, so a retry still running would show. The three requests are
  // the two that failed and the one that read.
  Frames(40);
  EXPECT_FALSE(Asking()) << "no retries once synchronised";
  EXPECT_EQ(server.Requests(), 3);
  EXPECT_NEAR(SecondsBetween(ServerTime(), RdmTimeManager::NowTime()), 4.0, 1e-3);
}

TEST_F(TimeFixture, TheServiceTimeKeepsWholeSecondsOnly) {
  // 1799137800999 ms is cut down to 1799137800 s, not rounded up. A number written with a decimal
  // point is accepted too, and other members are ignored.
  const std::vector<std::string> answers = {
      R"({"timestamp":1799137800000})",
      R"({"timestamp":1799137800999})",
      R"({"timestamp":1799137800999.0})",
      R"({"other":"x","timestamp":1799137800500})",
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    server.Answer(answer);
    // Each answer needs a new clock, as one already synchronised would meet the wait below at
    // once.
    StartApp();
    ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
    EXPECT_EQ(RdmTimeManager::NowTime(), ServerTime());
  }
}

TEST_F(TimeFixture, AnAnswerWithoutANumericTimestampIsLoggedAndAskedAgain) {
  // The last text does hold a number, but one far too large, and it is refused with the same
  // message as the others.
  const std::vector<std::string> answers = {
      "",
      "not json",
      "[1799137800000]",
      "{}",
      R"({"timestamp":"1799137800000"})",
      R"({"timestamp":null})",
      R"({"timestamp":true})",
      R"({"timestamp":{"ms":1}})",
      R"({"timestamp":999999999999999999})",
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    // The count of unreadable answers goes through the recent log, so entries from the previous
    // pass have to go first.
    Engine::Log::ClearRecent();
    server.Answer(answer);
    // The server is shared by all passes and keeps counting, so requests are measured from here:
    // one for the start and one for the retry.
    const int before = server.Requests();
    StartApp();
    ASSERT_TRUE(RunUntil([] { return UnreadableAnswersLogged() == 1; }));
    EXPECT_FALSE(RdmTimeManager::IsSynchronised());
    EXPECT_LT(RdmTimeManager::NowTime(), DeviceStart + 1min);
    EXPECT_TRUE(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey).empty());
    ASSERT_TRUE(RunUntil([&] { return server.Requests() == before + 2; })) << "retried";
  }
}

TEST_F(TimeFixture, OnceSynchronisedMovingTheDeviceDateDoesNotMoveTheClock) {
  server.AnswerMilliseconds(ServerSeconds * 1000);
  StartApp();
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  const Clock::time_point synchronised = RdmTimeManager::NowTime();
  device += 72h;
  Frames(10);
  // Ten frames are 1 s; a clock still reading the device would be 72 hours further on.
  EXPECT_NEAR(SecondsBetween(synchronised, RdmTimeManager::NowTime()), 1.0, 1e-3);
}

TEST_F(TimeFixture, RegainingFocusAsksTheServiceAgain) {
  server.AnswerMilliseconds(ServerSeconds * 1000);
  StartApp();
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  // An hour's difference lets the second answer be told apart from frames adding 0.1 s each.
  server.AnswerMilliseconds((ServerSeconds + 3600) * 1000);
  Engine::AppFocus::Current().Set(false);
  Frames(5);
  EXPECT_FALSE(Asking()) << "losing focus asks nothing";
  Engine::AppFocus::Current().Set(true);
  // Waits on the time itself, because the clock was already synchronised by the first answer.
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::NowTime() >= ServerTime(ServerSeconds + 3600); }));
  EXPECT_EQ(RdmTimeManager::NowTime(), ServerTime(ServerSeconds + 3600));
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(TimeFixture, AClockDisabledWhileAskingAsksAgainWhenEnabled) {
  server.AnswerMilliseconds(ServerSeconds * 1000);
  // Holding the answer keeps the request in flight, so the clock can be disabled after the server
  // was asked and before it replies.
  server.HoldAnswers();
  RdmTimeManager& manager = StartApp();
  ASSERT_TRUE(RunUntil([&] { return server.Requests() == 1; }));
  manager.SetEnabled(false);
  server.Release();
  Frames(10);
  EXPECT_FALSE(RdmTimeManager::IsSynchronised()) << "the answer to a disabled clock is dropped";
  manager.SetEnabled(true);
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  // One request was dropped with its answer, and enabling sent a second.
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(TimeFixture, TheTargetIsOneDayAfterTheFirstSynchronisationOfTheInstall) {
  server.AnswerMilliseconds(ServerSeconds * 1000);
  StartApp();
  EXPECT_TRUE(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey).empty()) << "not stored before an answer";
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  // The parts are not padded with zeros.
  EXPECT_EQ(RdmTimeManager::RemainToTargetTimeStr(), "24:0:0");
  EXPECT_FALSE(RdmTimeManager::IsReachTargetTime());
  const std::string stored = Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey);
  EXPECT_EQ(stored, LocalDateTime::Format(ServerTime() + 24h));

  // A later start reads the stored target and keeps it.
  world.reset();
  // The binding refers to the store, so it goes first; OpenStore then reads the file afresh.
  binding.reset();
  store.reset();
  OpenStore();
  // The second start is an hour later by the service, which leaves 23 of the 24 hours.
  server.AnswerMilliseconds((ServerSeconds + 3600) * 1000);
  StartApp();
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  EXPECT_EQ(RdmTimeManager::RemainToTargetTimeStr(), "23:0:0");
  EXPECT_EQ(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey), stored);

  // SkipToTargetTime sets the target to the device's time, while the remaining time is measured
  // from the synchronised clock. With the device two hours ahead, two hours remain.
  device = ServerTime(ServerSeconds + 3600) + 2h;
  RdmTimeManager::SkipToTargetTime();
  EXPECT_EQ(RdmTimeManager::TargetTime(), device);
  EXPECT_EQ(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey), LocalDateTime::Format(device));
  EXPECT_EQ(RdmTimeManager::RemainToTargetTimeStr(), "2:0:0");
  // One second behind the synchronised clock, the target already lies in the past, and the
  // remainder goes negative instead of stopping at zero.
  device = ServerTime(ServerSeconds + 3600) - 1s;
  RdmTimeManager::SkipToTargetTime();
  EXPECT_TRUE(RdmTimeManager::IsReachTargetTime());
  EXPECT_EQ(RdmTimeManager::RemainToTargetTimeStr(), "0:0:-1");
}

TEST_F(TimeFixture, AStoredTargetThatDoesNotReadIsMovedAsideAndReplacedAtTheNextSynchronisation) {
  Engine::Prefs::SetString(RdmTimeManager::TargetTimePrefKey, "tomorrow");
  server.AnswerMilliseconds(ServerSeconds * 1000);
  StartApp();
  // Checked before any frame runs: the move happens while the component starts, without waiting
  // for an answer.
  EXPECT_EQ(Engine::Prefs::GetString(std::string(RdmTimeManager::TargetTimePrefKey) + ".damaged"), "tomorrow");
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "\"TargetTimePrefKey\" does not read"));
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  // With the unreadable text out of the way, the install counts as having no target and gets a new
  // one a day after the answer.
  EXPECT_EQ(Engine::Prefs::GetString(RdmTimeManager::TargetTimePrefKey), LocalDateTime::Format(ServerTime() + 24h));
}

}  // namespace
}  // namespace RewardTimeTests
