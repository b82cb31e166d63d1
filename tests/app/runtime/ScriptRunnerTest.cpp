/*
 * Checks the runner that carries out a parsed script against a host, one step per game frame. A
 * helper parses the text, then alternates the runner's Step with a frame of a fake host until the
 * script finishes or fails. The host logs what the runner asks of it and supplies the state that
 * until, expect, print and dump read. Tests compare that log, the frame count, the failure text
 * and the printed output.
 */
#include "app/runtime/ScriptParser.h"
#include "app/runtime/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <fstream>
#include <vector>
#include <unistd.h>

namespace App {
namespace {

// A pretend game: every frame adds 1/60 s and counts frames; pointer calls are recorded with
// the frame they were made before.
class FakeHost : public ScriptHost {
 public:
  nlohmann::json DumpState() override {
    // Pointers such as /frame or /list/2 are looked up in this object; the list has two elements,
    // so index 2 is just past its end.
    return {{"frame", frame}, {"time", gameTime}, {"flag", flag}, {"list", nlohmann::json::array({1, 2})}};
  }
  double GameTime() override { return gameTime; }
  double RealTime() override { return realTime; }
  bool PointerAtTarget(const std::string& target, bool release, std::string& error) override {
    // This one name stands for a target that cannot be found, so the failure path can be tested
    // without a scene.
    if (target == "Missing") {
      error = "no active object named Missing";
      return false;
    }
    events.push_back(std::to_string(frame) + (release ? " up " : " down ") + target);
    return true;
  }
  void PointerAt(float x, float y, bool release) override {
    events.push_back(std::to_string(frame) + (release ? " up " : " down ") + std::to_string(int(x)) + "," +
                     std::to_string(int(y)));
  }
  bool TypeInto(const std::string& target, const std::string& text, std::string&) override {
    events.push_back("type " + target + "=" + text);
    return true;
  }
  bool Screenshot(const std::string& file, std::string&) override {
    events.push_back("shot " + file);
    return true;
  }
  bool ControlAd(App::AdAction action, std::string& error) override {
    // Asking for a video puts an ad on show, and finishing or closing needs one and takes it down
    // again. A second close in a row therefore fails.
    if (action == App::AdAction::ShowRewardVideo) {
      events.push_back("video asked");
      adUp = true;
      return true;
    }
    const bool finish = action == App::AdAction::Finish;
    if (!adUp) {
      error = "no full-screen ad is on show";
      return false;
    }
    events.push_back(finish ? "ad finished" : "ad closed");
    adUp = false;
    return true;
  }
  void RunFrame() {
    ++frame;
    gameTime += 1.0 / 60.0;
    // Real time moves much more slowly than game time, so using the wrong clock shows: a wait of 1
    // s takes 60 frames of game time but would take 1000 of real time.
    realTime += realPerFrame;
    if (frame == flagAtFrame) flag = true;
  }

  int frame = 0;
  double gameTime = 0;
  double realTime = 0;
  double realPerFrame = 0.001;
  // Frames count up from 1 here, so -1 means that the flag is never raised. Once raised it stays
  // up.
  int flagAtFrame = -1;
  bool flag = false;
  void SetFocus(bool hasFocus) override { events.push_back(hasFocus ? "focus on" : "focus off"); }
  bool JumpClock(ClockTarget target, std::chrono::seconds by, std::string& error) override {
    // Turning hasClock off stands for a game that runs without a virtual clock.
    if (!hasClock) {
      error = "no virtual clock";
      return false;
    }
    const char* who = target == ClockTarget::Both ? "both" : target == ClockTarget::Device ? "device" : "server";
    events.push_back("clock " + std::string(who) + " " + std::to_string(by.count()));
    return true;
  }
  bool hasClock = true;
  bool adUp = false;
  std::vector<std::string> events;
};

struct RunResult {
  ScriptStep end;
  std::string failure;
  std::string printed;
};

// The host belongs to the caller and keeps its frame count, ad state and events from one script to
// the next, while the runner is new for each call. The frame limit ends a script that would wait
// forever, and the result then carries RunFrame as its end.
RunResult RunScript(std::string_view text, FakeHost& host, int frameLimit = 10000) {
  auto parsed = ParseScript(text);
  EXPECT_TRUE(std::holds_alternative<Script>(parsed));
  std::ostringstream printed;
  ScriptRunner runner(std::get<Script>(std::move(parsed)), host, printed);
  for (int i = 0; i < frameLimit; ++i) {
    const ScriptStep step = runner.Step();
    // The step comes before the frame, so a command acts on the state left by the frames already
    // run, and a script that ends here runs no further frame.
    if (step != ScriptStep::RunFrame) return {step, runner.Failure(), printed.str()};
    host.RunFrame();
  }
  return {ScriptStep::RunFrame, "frame limit", printed.str()};
}

TEST(ScriptRunner, WaitAndFramesCountGameFrames) {
  FakeHost host;
  EXPECT_EQ(RunScript("wait 1\nframes 5", host).end, ScriptStep::Finished);
  // The wait takes 60 frames of 1/60 s and the frames command adds 5.
  EXPECT_EQ(host.frame, 65);
}

TEST(ScriptRunner, TapPressesInOneFrameAndReleasesInTheNext) {
  FakeHost host;
  EXPECT_EQ(RunScript("frames 2\ntap RealMoney\ntapxy 540 960\ntype Email a@b.c\nscreenshot s.png", host).end,
            ScriptStep::Finished);
  // A tap takes two frames: down before one frame, up before the next, and the following command
  // starts a frame after that. So the first tap fills frames 2 and 3 and the second begins at 4.
  const std::vector<std::string> expected = {"2 down RealMoney", "3 up RealMoney", "4 down 540,960", "5 up 540,960",
                                             "type Email=a@b.c", "shot s.png"};
  EXPECT_EQ(host.events, expected);
}

TEST(ScriptRunner, FailuresNameTheLineAndWhatWasFound) {
  struct Case {
    const char* script;
    const char* contains;
  };
  // The timeout of 0.5 s passes after about 30 frames of game time or 500 of real time, both far
  // below the frame limit, so the failure comes from the runner and not from the helper.
  const Case cases[] = {
      {"frames 1\nexpect /frame 3", "line 2 (expect /frame 3): expected 3 but found 1"},
      {"expect /nothing 1", "nothing is at /nothing"},
      {"tap Missing", "no active object named Missing"},
      {"until /flag true 0.5", "still false after"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    const RunResult result = RunScript(c.script, host);
    EXPECT_EQ(result.end, ScriptStep::Failed) << c.script;
    EXPECT_NE(result.failure.find(c.contains), std::string::npos) << result.failure;
  }
}

TEST(ScriptRunner, UntilRunsFramesUntilTheValueMatches) {
  FakeHost host;
  host.flagAtFrame = 42;
  // The expect runs in the same step in which until sees the flag. A frame between them would make
  // the count 43 and fail the script.
  EXPECT_EQ(RunScript("until /flag true\nexpect /frame 42", host).end, ScriptStep::Finished);
}

TEST(ScriptRunner, QuitStopsBeforeLaterCommands) {
  FakeHost host;
  // The last line could not hold after one frame, so reaching it would turn the result into a
  // failure.
  EXPECT_EQ(RunScript("frames 1\nquit\nexpect /frame 999", host).end, ScriptStep::Finished);
  EXPECT_EQ(host.frame, 1);
}

TEST(ScriptRunner, DumpWritesTheStateAsJson) {
  FakeHost host;
  const auto file = std::filesystem::path(testing::TempDir()) / ("script-dump-" + std::to_string(getpid()) + ".json");
  EXPECT_EQ(RunScript("frames 3\ndump " + file.string(), host).end, ScriptStep::Finished);
  std::ifstream in(file);
  // The parser throws if the file is missing or is not valid JSON, which also fails the test.
  const auto dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["frame"], 3);
}

}  // namespace
}  // namespace App

namespace App {
namespace {

TEST(ScriptRunner, PrintWritesThePointersValue) {
  FakeHost host;
  const RunResult result = RunScript("frames 4\nprint /frame\nprint /missing", host);
  EXPECT_EQ(result.end, ScriptStep::Finished);
  // A pointer that finds nothing is printed as absent and the script goes on, whereas expect fails
  // on it.
  EXPECT_EQ(result.printed, "/frame = 4\n/missing = absent\n");
}

}  // namespace
}  // namespace App

namespace App {
namespace {

// Pointers that can name nothing (an array index of 2^64 and more) read as absent: the line
// fails as a script failure instead of ending the game.
TEST(ScriptRunner, PointersThatNameNothingAreAbsentNotFatal) {
  FakeHost host;
  // The first index is 2^64, one more than an unsigned 64-bit number can hold. The last is an
  // ordinary index past the end, and it must fail in the same way. None of these lines runs a
  // frame, so they can share one host.
  for (const char* line : {"expect /list/18446744073709551616 1", "expect /list/99999999999999999999999 1", "expect /list/2 1"}) {
    const RunResult result = RunScript(line, host);
    EXPECT_EQ(result.end, ScriptStep::Failed) << line;
    EXPECT_NE(result.failure.find("nothing is at"), std::string::npos) << result.failure;
  }
  const RunResult printed = RunScript("print /list/18446744073709551616", host);
  EXPECT_EQ(printed.end, ScriptStep::Finished);
}

TEST(ScriptRunner, AdCommandsReachTheNetworkAndFailWithoutAnAd) {
  FakeHost host;
  // The ad is put up by hand so that the first command has one to finish. The script then asks for
  // a video and closes it, which leaves no ad for the next script's close to act on.
  host.adUp = true;
  EXPECT_EQ(RunScript("ad finish\nad video\nad close", host).end, ScriptStep::Finished);
  EXPECT_EQ(host.events, (std::vector<std::string>{"ad finished", "video asked", "ad closed"}));
  const RunResult none = RunScript("ad close", host);
  // Clearing the log leaves just the focus events to compare; the failed close is already held in
  // none.
  host.events.clear();
  EXPECT_EQ(RunScript("focus off\nfocus on", host).end, ScriptStep::Finished);
  EXPECT_EQ(host.events, (std::vector<std::string>{"focus off", "focus on"}));
  EXPECT_EQ(none.end, ScriptStep::Failed);
  EXPECT_NE(none.failure.find("no full-screen ad"), std::string::npos);
}

TEST(ScriptRunner, ClockJumpsReachTheHostInOrderAndFailWithoutAClock) {
  FakeHost host;
  EXPECT_EQ(RunScript("clock +1d\nclock device -2h\nclock server +30m", host).end, ScriptStep::Finished);
  // The units arrive as seconds: one day is 86400, two hours back is -7200 and 30 minutes is 1800.
  EXPECT_EQ(host.events, (std::vector<std::string>{"clock both 86400", "clock device -7200", "clock server 1800"}));
  host.hasClock = false;
  const RunResult none = RunScript("clock +1d\nfocus off", host);
  EXPECT_EQ(none.end, ScriptStep::Failed);
  // The runner puts the line number and the command's text before the reason, and the reason is
  // the host's own error text.
  EXPECT_NE(none.failure.find("line 1 (clock +1d): "), std::string::npos) << none.failure;
  EXPECT_NE(none.failure.find("no virtual clock"), std::string::npos) << none.failure;
}

}  // namespace
}  // namespace App
