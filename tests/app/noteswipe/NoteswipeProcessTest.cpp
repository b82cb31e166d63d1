// Runs the real game executable headless, as QA scripts and CI do, and checks what it leaves.
#include "../support/GameProcess.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

class NoteswipeProcess : public GameProcess {
 protected:
  fs::path Script(const std::string& text) const { return Write("script.txt", text); }
};

TEST_F(NoteswipeProcess, ScriptRunsOnTheVirtualClockAndLeavesItsFiles) {
  const fs::path script = Script("frames 30\nexpect /frame 30\nwait 0.5\ndump " + (folder / "mid.json").string() +
                                 "\nscreenshot " + (folder / "shot.png").string() + "\n");
  const ProcessRun run = Run("--fps 60 --seed 3 --script '" + script.string() + "' --dump-state '" +
                        (folder / "end.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto mid = ReadJson(folder / "mid.json");
  EXPECT_EQ(mid["frame"], 60);
  EXPECT_NEAR(mid["time"].get<double>(), 1.0, 1e-4);
  for (const char* member : {"playerInfo", "prefs", "rdm", "ui"}) EXPECT_TRUE(mid.contains(member)) << member;
  std::ifstream png(folder / "shot.png", std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_TRUE(fs::exists(folder / "end.json"));
  EXPECT_TRUE(fs::exists(folder / "data" / "noteswipe.log"));
  // With no redeem address set, the game answers its own redeem requests on loopback.
  EXPECT_NE(run.output.find("the embedded stand-in redeem service answers at http://127.0.0.1:"), std::string::npos)
      << run.output;
  EXPECT_EQ(mid["rdm"]["status"], "NOT_INIT");
}

TEST_F(NoteswipeProcess, MaxSecondsStopsOnGameTime) {
  const ProcessRun run = Run("--fps 50 --max-seconds 2 --dump-state '" + (folder / "end.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadJson(folder / "end.json")["frame"], 100);
}

TEST_F(NoteswipeProcess, FailuresGiveTheirStatusAndSayWhy) {
  struct Case {
    std::string arguments;
    int status;
    const char* says;
  };
  const std::string failing = Script("frames 2\nexpect /frame 5\n").string();
  const Case cases[] = {
      {"--script '" + failing + "'", 1, "expected 5 but found 2"},
      {"--fps 0", 2, "fps"},
      {"--set nonsense", 2, "NAME=VALUE"},
      {"--no-such-option", 2, "no-such-option"},
  };
  for (const Case& c : cases) {
    const ProcessRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
  std::ofstream(folder / "early-video.txt") << "ad video\n";
  const ProcessRun early = Run("--script '" + (folder / "early-video.txt").string() + "'");
  EXPECT_EQ(early.status, 1);
  EXPECT_NE(early.output.find("script failed: line 1 (ad video): the scene has no ads facade"), std::string::npos)
      << "the start scene comes first\n"
      << early.output;
  std::ofstream(folder / "bad-script.txt") << "wait 1\nfly 2\n";
  const ProcessRun bad = Run("--script '" + (folder / "bad-script.txt").string() + "'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("bad-script.txt:2: unknown command: fly"), std::string::npos) << bad.output;
}

// What the log store receives from a headless run with the shipped ads configuration (debug on):
// the start, the attribution hand-over, heartbeats and a scripted rewarded video's events.
TEST_F(NoteswipeProcess, AScriptedRewardedVideoAndTheStartReachTheLogStore) {
  const fs::path script = Script(
      "until /ads/rewardVideoReady true\n"
      "until /ads/attributionNetwork Organic\n"
      "ad video\n"
      "until /ads/adOnShow rewarded\n"
      "ad finish\n"
      "until /ads/adOnShow null\n"
      "wait 35\n");
  const ProcessRun run = Run("--script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("the scripted rewarded video paid out"), std::string::npos) << run.output;
  std::ifstream records(folder / "data" / "stand-in" / "logstore-records.jsonl");
  std::multiset<std::string> events;
  std::string line;
  while (std::getline(records, line)) {
    const auto record = nlohmann::json::parse(line);
    const auto value = nlohmann::json::parse(record["value"].get<std::string>());
    std::string event = record["ev"];
    if (value.contains("adtype")) event += " " + value["adtype"].get<std::string>();
    if (event == "attr_on") {
      EXPECT_EQ(value["network"], "Organic");
    }
    events.insert(event);
  }
  for (const char* once : {"game_start", "attr_on", "ad_show reward"}) {
    EXPECT_EQ(events.count(once), 1u) << once << "\n" << run.output;
  }
  // The video's own load, and the reload after its show once that has finished in time.
  EXPECT_GE(events.count("ad_load reward"), 1u) << run.output;
  EXPECT_GE(events.count("heartbeat"), 3u) << "heartbeats at 0, 10 and 30 s";
}

// A fresh install against the embedded stand-in: the module opens before the loop starts, the
// first tap opens the cash popup, and collecting it credits exactly its amount, which the
// balance labels show once the coins have landed.
TEST_F(NoteswipeProcess, TheFirstTapOfANewPlayerPaysItsPopupIntoTheBalance) {
  const fs::path script = Script(
      "until /rdm/status RDM_OPEN 20\n"
      "until /ui/forms [\"GameUIForm\"] 20\n"
      "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
      "wait 1\n"
      "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
      "until /ui/panels [\"RdmEntryCenterPanel\"] 5\n"
      "wait 1\n"
      "expect /rdm/cash/USD 0\n"
      "tap RealMoney\n"
      "until /reward/popup/currency USD 5\n"
      "dump " + (folder / "offered.json").string() + "\n"
      "wait 1.2\n"
      "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
      "dump " + (folder / "flying.json").string() + "\n"
      "until /reward/flyingCoins 0 5\n"
      "until /ui/panels [\"RdmEntryCenterPanel\"] 5\n");
  const ProcessRun run = Run("--seed 5 --script '" + script.string() + "' --dump-state '" + (folder / "end.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto offered = ReadJson(folder / "offered.json");
  const double amount = offered["reward"]["popup"]["value"];
  EXPECT_GT(amount, 0.0);
  EXPECT_EQ(offered["reward"]["popup"]["pickCondition"], 1) << "the first tap's popup pays directly";
  EXPECT_EQ(offered["prefs"]["ClickCount"], 1);
  const auto flying = ReadJson(folder / "flying.json");
  EXPECT_DOUBLE_EQ(flying["rdm"]["cash"]["USD"].get<double>(), amount) << "credited at once";
  EXPECT_EQ(flying["reward"]["flyingCoins"], 20);
  EXPECT_LT(flying["reward"]["display"]["USD"].get<double>(), amount) << "the labels count up as coins land";
  const auto end = ReadJson(folder / "end.json");
  EXPECT_DOUBLE_EQ(end["rdm"]["cash"]["USD"].get<double>(), amount);
  EXPECT_DOUBLE_EQ(end["reward"]["display"]["USD"].get<double>(), amount);
  EXPECT_TRUE(end["reward"]["popup"].is_null());
}

// A script's focus change takes the window's path: going to the background writes the
// preferences, and coming back asks the redeem service for the time again.
TEST_F(NoteswipeProcess, FocusOffAndOnResynchronisesTheServerClock) {
  const fs::path script = Script(
      "until /rdm/status RDM_OPEN 20\n"
      "wait 1\n"
      "print /time\n"
      "focus off\n"
      "wait 1\n"
      "focus on\n"
      "wait 1\n");
  const ProcessRun run = Run("--script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::size_t marker = run.output.find("/time = ");
  ASSERT_NE(marker, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("GET /timestamp", marker), std::string::npos) << "a new time request after focus on\n"
                                                                           << run.output;
}

// The main sign-in calendar: the redeem module's first opening is the install's first occasion
// and shows nothing; the next focus gain shows day 1 claimable; claiming it records "Day0" and
// today, and pays the FreePP popup.
TEST_F(NoteswipeProcess, TheSecondOccasionShowsTheCalendarAndDayOneIsClaimed) {
  const fs::path script = Script(SignInOnDayOne("expect /prefs/Day0 0\n"));
  const ProcessRun run = Run("--seed 3 --script '" + script.string() + "' --dump-state '" + (folder / "end.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto end = ReadJson(folder / "end.json");
  EXPECT_EQ(end["prefs"]["Day0"], 1);
  EXPECT_EQ(end["prefs"]["Day1"], 0);
  EXPECT_FALSE(end["prefs"]["LastSignDay"].get<std::string>().empty());
  EXPECT_GT(end["rdm"]["cash"]["USD"].get<double>(), 0.0) << "the sign-in's FreePP popup paid";
}

// A USD cash-out from the game screen to the result box by script taps only, against the
// embedded stand-in: the wallet's first card, its detail screen, the account form and the
// submission the service accepts.
TEST_F(NoteswipeProcess, AUsdCashOutFromTheGameScreenToTheResultBox) {
  const fs::path data = QuickCashOutData(folder);
  const fs::path script = Script(std::string(PastTheFirstWallet) + FirstTapPaidByAVideo +
                                 "until /reward/flyingCoins 20 5\n"
                                 "until /reward/flyingCoins 0 5\n"
                                 "expect /rdm/cash/USD 10\n"
                                 "wait 1\n" +
                                 UsdCashOutSteps(folder) +
                                 "wait 1\n"
                                 "screenshot " + (folder / "result.png").string() + "\n"
                                 "dump " + (folder / "result.json").string() + "\n");
  const ProcessRun run = Run("--seed 4 --set data.readonly_dir='" + data.string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto result = ReadJson(folder / "result.json");
  const auto& panels = result["ui"]["panels"];
  EXPECT_NE(std::find(panels.begin(), panels.end(), "SubmitResultPanel"), panels.end()) << panels;
  EXPECT_EQ(result["prefs"]["RedeemStatusUSD0"], 1) << "the card is redeemed";
  EXPECT_FALSE(result["prefs"]["RDM_review_ids"].get<std::string>().empty()) << "the review id is kept";
  EXPECT_EQ(run.output.find(CashOutAccount), std::string::npos) << "no log shows the account in the clear";
}

// Each prize center mode in the real game, opened from the entry strip once the first wallet is
// closed, through its QA script (tests/reward/prizescreens/scripts): modes 1 and 2 run a lucky
// draw by video and collect it, mode 3 shows the gift's conditions.
TEST_F(NoteswipeProcess, EachPrizeModeOpensFromTheStripAndRunsItsScript) {
  for (const int mode : {1, 2, 3}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    fs::remove_all(folder / "data");
    std::ifstream modeScript(fs::path(NOTESWIPE_SOURCE_DIR) / "tests/reward/prizescreens/scripts" /
                             ("PrizeMode" + std::to_string(mode) + ".txt"));
    const std::string steps((std::istreambuf_iterator<char>(modeScript)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(steps.empty());
    const fs::path script = Script(
        "until /rdm/status RDM_OPEN 30\n"
        "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
        "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
        "wait 1\n" +
        steps);
    const ProcessRun run = Run("--seed 6 --set reward.prize_mode=" + std::to_string(mode) + " --script '" +
                                 script.string() + "' --dump-state '" + (folder / "end.json").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto end = ReadJson(folder / "end.json");
    EXPECT_EQ(end["prize"]["mode"], mode);
  }
}

// The headless demo that scripts/play runs where there is no display: a new install's first
// minute through the real scenes, the redeem module open against the embedded stand-in, the
// first-tap and gift-bag reward popups collected with their coins, and the props.
TEST_F(NoteswipeProcess, TheHeadlessDemoPlaysAMinute) {
  const ProcessRun run = Run(std::string("--script '") + NOTESWIPE_SOURCE_DIR + "/scripts/demo/minute.txt' --dump-state end.json");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* shot : {"01-start", "02-first-wallet", "02-game", "03-reward-popup", "04-coins-in-flight", "05-gift-bag-popup",
                           "06-countdown", "07-ten-times", "08-auto-swipe", "09-after-a-minute"}) {
    EXPECT_TRUE(fs::exists(folder / "out" / "demo" / (std::string(shot) + ".png"))) << shot;
  }
  EXPECT_NE(run.output.find("/reward/flyingCoins = 20"), std::string::npos) << "coins in flight after a collect";
  const auto end = ReadJson(folder / "end.json");
  EXPECT_EQ(end["rdm"]["status"], "RDM_OPEN");
  const double usd = end["rdm"]["cash"]["USD"];
  EXPECT_GT(usd, 1.0) << "the first-tap and gift-bag rewards";
  EXPECT_LT(usd, 10.0) << "no card's worth in a minute";
  EXPECT_GT(end["rdm"]["cash"]["Amazon"].get<double>(), 0.0);
  EXPECT_DOUBLE_EQ(end["reward"]["display"]["USD"].get<double>(), usd) << "the labels end on the true balance";
  EXPECT_EQ(end["prefs"]["ClickCount"], 2);
  EXPECT_EQ(end["playerInfo"]["giftBoxLv"], 1) << "pacing on: the idle game's gift boxes are not counted";
  EXPECT_EQ(end["playerInfo"]["moneyValueLv"], 2);
}

}  // namespace
}  // namespace App::Testing
