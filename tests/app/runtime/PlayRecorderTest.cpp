/*
 * Checks the recorder that turns live input into a script which can be replayed. A test opens a
 * recording, announces frame passes with BeginPass, reports pointer, focus, typing, clock and ad
 * events between them, and ends with Finish before it reads the file back. The recorder turns the
 * time between passes into wait commands, and one test feeds the result to the script parser to
 * show that both agree on the format.
 */
#include "app/runtime/PlayRecorder.h"
#include "app/runtime/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace App {
namespace {

namespace fs = std::filesystem;
constexpr double Frame = 1.0 / 60;
// This screen makes the recorder double the coordinates: a press at 270,480 is written as tapxy
// 540 960.
const Engine::Vector2 Screen{540, 960};

Engine::PointerTransition Press(float x, float y) { return {Engine::PointerTransitionKind::Down, {x, y}, false}; }
Engine::PointerTransition Release(float x, float y) { return {Engine::PointerTransitionKind::Up, {x, y}, false}; }

class PlayRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from writing to the same file.
    file = fs::path(testing::TempDir()) / ("recording-" + std::to_string(getpid()) + ".txt");
    std::string error;
    recorder = PlayRecorder::Open(file, RecordingHeader{.seed = 77, .clockStart = "2026-03-01T09:00:00Z",
                                                        .assignments = {"game.start_scene=My Scene"}, .withheld = {"redeem.key"}},
                                  error);
    ASSERT_NE(recorder, nullptr) << error;
  }
  void TearDown() override { fs::remove(file); }
  // Pass n of the frame loop at 60 frames per second.
  void Pass(int n) { recorder->BeginPass(n * Frame); }
  // The commands written, without comments.
  std::vector<std::string> Commands() const {
    // Read this after Finish, as the tests do, since typed text can still be held back until then.
    // Header lines and remarks start with # and are left out.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.front() != '#') lines.push_back(line);
    }
    return lines;
  }
  std::string Text() const {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path file;
  std::unique_ptr<PlayRecorder> recorder;
};

TEST_F(PlayRecorderTest, TheHeaderGivesTheReplayLineWithTheSeedAndSettingsButNoSecret) {
  recorder->Finish(0);
  const std::string text = Text();
  // The value with a space is quoted together with its name, so a shell passes it on as one
  // argument. The clock start has its own header field but is replayed as an ordinary setting.
  EXPECT_NE(text.find("--seed 77 --fps 60 --set clock.start=2026-03-01T09:00:00Z --set 'game.start_scene=My Scene' "
                      "--script recording-"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("# redeem.key is a secret and not written"), std::string::npos) << text;
  EXPECT_TRUE(Commands().empty());
}

// A replay's tapxy presses in its pass and releases in the next, so the next wait counts from
// two passes after the press; what came meanwhile follows the tap with no wait.
TEST_F(PlayRecorderTest, WaitsLandEachActionOnItsPass) {
  // The press in pass 3 gives wait 0.05, and its tap fills passes 3 and 4, so counting resumes at
  // pass 5. Pass 65 is then 60 passes later, which gives wait 1. The second tap starts in pass 66
  // and ends before pass 68, so finishing at pass 70 leaves two passes, 0.033333 s.
  Pass(0);
  Pass(3);
  recorder->Pointer({Press(270, 480)}, Screen);
  Pass(4);
  recorder->Focus(false);  // during the tap: written right after it
  recorder->Pointer({Release(270, 480)}, Screen);
  Pass(5);
  Pass(65);
  recorder->Focus(true);
  recorder->Clock(ClockTarget::Server, std::chrono::seconds(-86400));
  Pass(66);
  recorder->Pointer({Press(0, 960), Release(0, 960)}, Screen);
  for (int pass = 67; pass <= 70; ++pass) Pass(pass);
  recorder->Finish(70 * Frame);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"wait 0.05", "tapxy 540 960", "focus off", "wait 1", "focus on",
                                                  "clock server -86400", "wait 0.016667", "tapxy 0 1920", "wait 0.033333"}));
}

TEST_F(PlayRecorderTest, TypedPiecesJoinPerFieldAndWhatALineCannotHoldBecomesAComment) {
  Pass(0);
  // Pieces for one field are joined until another field or action comes, and the line takes the
  // time of the first piece. The name therefore stands at pass 0, and the wait of two passes
  // before the mail address follows it.
  recorder->Typed("Canvas/Form/Name", "John");
  Pass(1);
  recorder->Typed("Canvas/Form/Name", " ");
  Pass(2);
  recorder->Typed("Canvas/Form/Name", "Smith");
  recorder->Typed("Canvas/Form/Mail", "a@b.c");
  Pass(3);
  recorder->Ad(AdAction::Finish);
  // A trailing blank would be lost when the line is read, and a # after a blank would start a
  // comment, so neither text can be written as a type command.
  recorder->Typed("Canvas/Form/Mail", "trailing ");
  recorder->Focus(false);
  recorder->Typed("Canvas/Form/Note", "a #tag");
  recorder->Finish(3 * Frame);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"type Canvas/Form/Name John Smith", "wait 0.033333",
                                                  "type Canvas/Form/Mail a@b.c", "wait 0.016667", "ad finish",
                                                  "focus off"}));
  const std::string text = Text();
  EXPECT_NE(text.find("# typed into Canvas/Form/Mail what a type line cannot hold"), std::string::npos) << text;
  EXPECT_NE(text.find("# typed into Canvas/Form/Note what a type line cannot hold"), std::string::npos) << text;
}

TEST_F(PlayRecorderTest, RepeatedFocusIsDroppedAndLongIdlesSplitIntoLegalWaits) {
  Pass(0);
  // A recording starts with the focus on, so this first call changes nothing and is not written.
  recorder->Focus(true);
  recorder->Focus(false);
  recorder->Focus(false);
  // The idle time is 172805 s, written as two waits of 86400 and one of 5 because the parser
  // refuses a longer single wait.
  recorder->BeginPass(2 * MaxWaitSeconds + 5);
  recorder->Focus(true);
  recorder->Finish(2 * MaxWaitSeconds + 5);
  recorder->Focus(false);  // after the end: nothing
  EXPECT_EQ(Commands(), (std::vector<std::string>{"focus off", "wait 86400", "wait 86400", "wait 5", "focus on"}));
}

// The file is a script the parser takes, line for line what was recorded.
TEST_F(PlayRecorderTest, TheRecordingParsesAsAScript) {
  Pass(0);
  // No release is reported here: the press alone produces the tapxy command, which releases by
  // itself on replay.
  recorder->Pointer({Press(123.4567f, 10)}, Screen);
  Pass(1);
  Pass(2);
  recorder->Typed("A/B", "x#y");
  recorder->Clock(ClockTarget::Both, std::chrono::seconds(3600));
  recorder->Clock(ClockTarget::Device, std::chrono::seconds(-60));
  recorder->Ad(AdAction::ShowRewardVideo);
  recorder->Finish(2 * Frame);
  const auto parsed = ParseScript(Text());
  ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).message << "\n" << Text();
  const Script& script = std::get<Script>(parsed);
  // There are five commands and no wait, because the tap uses up passes 0 and 1 and everything
  // else happens in pass 2, where the recording also ends.
  ASSERT_EQ(script.size(), 5u) << Text();
  const auto& tap = std::get<TapXYCommand>(script[0].action);
  // The coordinate goes through decimal text, so it comes back close to the pressed value but not
  // bit for bit.
  EXPECT_NEAR(tap.x, 123.4567f * 2, 1e-3);
  EXPECT_NEAR(tap.y, 20, 1e-3);
  EXPECT_EQ(std::get<TypeCommand>(script[1].action).text, "x#y");
  EXPECT_EQ(std::get<ClockCommand>(script[2].action).by.count(), 3600);
  EXPECT_EQ(std::get<ClockCommand>(script[3].action).target, ClockTarget::Device);
  EXPECT_EQ(std::get<AdCommand>(script[4].action).action, AdAction::ShowRewardVideo);
}

TEST(PlayRecorder, AFileThatCannotBeWrittenIsRefused) {
  std::string error;
  // A directory under /proc cannot be created even by root, so opening fails whoever runs the
  // test.
  EXPECT_EQ(PlayRecorder::Open("/proc/no/such/recording.txt", {}, error), nullptr);
  EXPECT_NE(error.find("cannot write the recording /proc/no/such/recording.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace App
