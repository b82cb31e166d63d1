// A play recorded with --record replays with --script to the same game: the same frames, the
// same player record, balances, preferences and stand-in submission.
#include "../support/GameProcess.h"

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

class PlayRecorderProcess : public GameProcess {};

// Taps by name and by point, typing into the account form, waits, a clock jump, the app in the
// background and back: a cash-out the stand-in accepts, then taps under the panels it leaves.
const std::string Play = std::string(PastTheFirstWallet) +
                         "tapxy 540 1080\n"
                         "until /reward/popup/currency USD 5\n"
                         "wait 1.2\n"
                         "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
                         "until /reward/flyingCoins 0 5\n"
                         "expect /rdm/cash/USD 10\n"
                         "wait 1\n"
                         "clock +1h\n" +
                         UsdCashOutSteps() +
                         "wait 1\n"
                         "focus off\n"
                         "wait 0.5\n"
                         "focus on\n"
                         "wait 2\n"
                         "tap RealMoney\n"
                         "wait 0.3\n";

TEST_F(PlayRecorderProcess, ARecordedHeadlessPlayReplaysToTheSameState) {
  // The popup pays at once and the card needs no video: no ads, for the stand-in ad network
  // keeps wall-clock time.
  const fs::path data = QuickCashOutData(folder, {.videosBeforeTheCard = 0, .popupPick = "direct"});
  const std::string settings = "--set data.readonly_dir='" + data.string() + "' --set clock.start=2026-03-01T09:00:00Z";
  const ProcessRun played = Run("--seed 4 " + settings + " --script '" + Write("play.txt", Play).string() +
                                    "' --record '" + (folder / "recorded.txt").string() + "' --dump-state '" +
                                    (folder / "played.json").string() + "'",
                                "played");
  ASSERT_EQ(played.status, 0) << played.output;
  const std::string recorded = ReadText(folder / "recorded.txt");
  for (const char* line : {"# seed 4\n", "# clock.start 2026-03-01T09:00:00Z\n", "tapxy 540 1080\n", "clock +3600\n",
                           "type PanelCanvas/SubmitAccountInfoPanel/Back/AccountInput payout.player@example.com\n",
                           "focus off\nwait 0.5\nfocus on\n", "# end of the play at "}) {
    EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;
  }
  EXPECT_EQ(recorded.find("tap "), std::string::npos) << "a tap by name is recorded at its point\n" << recorded;

  // The header's settings and seed, and nothing of the first run's script.
  const ProcessRun replayed = Run("--seed 4 " + settings + " --script '" + (folder / "recorded.txt").string() +
                                      "' --dump-state '" + (folder / "replayed.json").string() + "'",
                                  "replayed");
  ASSERT_EQ(replayed.status, 0) << replayed.output << "\n" << recorded;
  const auto first = ReadJson(folder / "played.json");
  const auto second = ReadJson(folder / "replayed.json");
  ASSERT_EQ(first["prefs"]["RedeemStatusUSD0"], 1) << "the play cashed out";
  EXPECT_EQ(second["frame"], first["frame"]);
  EXPECT_EQ(second["playerInfo"], first["playerInfo"]);
  EXPECT_EQ(second["rdm"], first["rdm"]);
  EXPECT_EQ(second["reward"], first["reward"]);
  EXPECT_EQ(second["prefs"], first["prefs"]) << "the same sign-in, tasks, account and the stand-in's review id";
  EXPECT_EQ(second["ui"], first["ui"]);
}

// The header names the seed a run drew when none was given, and the recording is complete
// however the run ends: here by a signal in the middle of a long wait.
TEST_F(PlayRecorderProcess, ARecordingNamesTheDrawnSeedAndSurvivesASignal) {
  const fs::path script = Write("play.txt", "frames 3\ntapxy 100 200\nwait 86400\n");
  const ProcessRun run = RunCommand(GameCommand("--script '" + script.string() + "' --record '" +
                                                    (folder / "recorded.txt").string() + "'",
                                                "data", "timeout -s TERM 4") +
                                    " 2>&1");
  EXPECT_EQ(run.status, 124) << "timeout's status: the run was still going when the signal came\n" << run.output;
  const std::string recorded = ReadText(folder / "recorded.txt");
  const auto seedAt = recorded.find("# seed ");
  ASSERT_NE(seedAt, std::string::npos) << recorded;
  EXPECT_NE(recorded.find("--seed " + recorded.substr(seedAt + 7, recorded.find('\n', seedAt) - seedAt - 7) + " "),
            std::string::npos)
      << "the replay line carries the drawn seed\n"
      << recorded;
  EXPECT_NE(recorded.find("wait 0.05\ntapxy 100 200\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("# end of the play at "), std::string::npos) << recorded;
}

}  // namespace
}  // namespace App::Testing
