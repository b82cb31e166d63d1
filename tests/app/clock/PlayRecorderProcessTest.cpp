// A play recorded with --record replays with --script to the same game: the same frames, the
// same player record, balances, preferences and stand-in submission.
#include "GameProcess.h"

#include <iterator>

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

// The built data but for the stand-in's configuration: the first tap's popup pays 10 USD at
// once, and the first cash card asks for nothing more, so a play reaches the account form with
// taps and typing only (no ads: the stand-in ad network keeps wall-clock time).
fs::path QuickCashOutData(const fs::path& folder) {
  const fs::path built = fs::path(NOTESWIPE_GAME_EXE).parent_path().parent_path() / "data";
  const fs::path data = folder / "ro";
  fs::create_directories(data / "services");
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "services") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  fs::copy_file(built / "services" / "review_rules.json", data / "services" / "review_rules.json");
  std::ifstream in(built / "services" / "redeem_config.json");
  nlohmann::json config = nlohmann::json::parse(in);
  for (auto& currency : config["data"]["mulit_currency"]) {
    if (currency["currency"] != "USD") continue;
    currency["item_configs"][0]["item_conditions"] = nlohmann::json::array(
        {{{"name", "active_day"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "cp_level"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "show_ad_number"}, {"param", "0"}, {"op", "moreThan"}}});
    for (auto& rule : currency["pop_rules"]) {
      if (rule["event"] != "FreePP") continue;
      rule["pick_condition"] = "direct";
      rule["coin_rule_name"] = "fixed_coin";
      rule["coin_num"] = "10";
    }
  }
  std::ofstream(data / "services" / "redeem_config.json") << config.dump(2);
  return data;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Taps by name and by point, typing into the account form, waits, a clock jump, the app in the
// background and back: a cash-out the stand-in accepts, then taps under the panels it leaves.
constexpr const char* Play =
    "until /rdm/status RDM_OPEN 20\n"
    "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
    "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
    "wait 1\n"
    "tapxy 540 1080\n"
    "until /reward/popup/currency USD 5\n"
    "wait 1.2\n"
    "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
    "until /reward/flyingCoins 0 5\n"
    "expect /rdm/cash/USD 10\n"
    "wait 1\n"
    "clock +1h\n"
    "tap RdmEntryCenterPanel:PayPalCardEntryBtn\n"
    "wait 1\n"
    "tap RdmWalletDetailPanel:Back/RedeemCardScroll/RedeemCardLayout/RedeemCard_0/RedeemBtn\n"
    "wait 1\n"
    "tap RedeemCardDetailPanel:Back/BottomLayout/RedeemBtn\n"
    "wait 1\n"
    "type SubmitAccountInfoPanel:Back/AccountInput payout.player@example.com\n"
    "type SubmitAccountInfoPanel:Back/EmailInput contact.player@example.com\n"
    "tap SubmitAccountInfoPanel:Back/SubmitBtn\n"
    "until /rdm/cash/USD 0 10\n"
    "wait 1\n"
    "focus off\n"
    "wait 0.5\n"
    "focus on\n"
    "wait 2\n"
    "tap RealMoney\n"
    "wait 0.3\n";

TEST_F(GameProcess, ARecordedHeadlessPlayReplaysToTheSameState) {
  const fs::path data = QuickCashOutData(folder);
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
TEST_F(GameProcess, ARecordingNamesTheDrawnSeedAndSurvivesASignal) {
  const fs::path script = Write("play.txt", "frames 3\ntapxy 100 200\nwait 86400\n");
  const std::string command = "cd '" + folder.string() + "' && TZ=UTC timeout -s TERM 4 " +
                              std::string(NOTESWIPE_GAME_EXE) + " --headless --data-dir '" + (folder / "data").string() +
                              "' --script '" + script.string() + "' --record '" + (folder / "recorded.txt").string() +
                              "' > /dev/null 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 124) << "timeout's status: the run was still going when the signal came";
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
