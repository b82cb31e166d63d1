// What the game's logs may show of a player: a headless minute at default settings with a
// cash-out, after which no output and no log file holds an identifier, the account or the e-mail
// in the clear.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string WholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built data folder but for a stand-in economy whose first USD card a new player reaches
// after one rewarded video, so a script can cash out within the minute.
fs::path CashOutAfterOneVideoData(const fs::path& folder) {
  const fs::path built = fs::path(NOTESWIPE_GAME_EXE).parent_path().parent_path() / "data";
  const fs::path data = folder / "ro";
  fs::create_directories(data / "services");
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "services") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  fs::copy_file(built / "services" / "review_rules.json", data / "services" / "review_rules.json");
  nlohmann::json config = nlohmann::json::parse(WholeFile(built / "services" / "redeem_config.json"));
  for (auto& currency : config["data"]["mulit_currency"]) {
    if (currency["currency"] != "USD") continue;
    currency["item_configs"][0]["item_conditions"] = nlohmann::json::array(
        {{{"name", "active_day"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "cp_level"}, {"param", "1"}, {"op", "moreThan"}},
         {{"name", "show_ad_number"}, {"param", "1"}, {"op", "moreThan"}}});
    for (auto& rule : currency["pop_rules"]) {
      if (rule["event"] != "FreePP") continue;
      rule["pick_condition"] = "ad";
      rule["coin_rule_name"] = "fixed_coin";
      rule["coin_num"] = "10";
    }
  }
  std::ofstream(data / "services" / "redeem_config.json") << config.dump(2);
  return data;
}

// Log files by name: "<name>.log" and its rotated "<name>.log.<n>".
bool IsLogFile(const fs::path& file) {
  static const std::regex logName(R"(.*\.log(\.[0-9]+)?)");
  return std::regex_match(file.filename().string(), logName);
}

TEST(NoteswipeLogPrivacy, AMinuteWithACashOutLeavesNoIdentifierAccountOrEmailInAnyLog) {
  const fs::path folder = fs::path(testing::TempDir()) / ("noteswipe-privacy-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path data = CashOutAfterOneVideoData(folder);
  const std::string account = "payout.player@example.com";
  const std::string email = "contact.player@example.com";
  std::ofstream(folder / "script.txt") << "until /rdm/status RDM_OPEN 20\n"
                                          "until /ui/panels [\"RdmEntryCenterPanel\",\"RdmWalletDetailPanel\"] 20\n"
                                          "tap RdmWalletDetailPanel:Back/TopLayout/CloseBtn\n"
                                          "wait 1\n"
                                          "tap RealMoney\n"
                                          "until /reward/popup/currency USD 5\n"
                                          "wait 1.2\n"
                                          "until /ads/rewardVideoReady true 10\n"
                                          "tap RdmCollectRewardPanel:Back/VideoCollectBtn\n"
                                          "until /ads/adOnShow rewarded 5\n"
                                          "ad finish\n"
                                          "until /reward/flyingCoins 0 5\n"
                                          "wait 1\n"
                                          "tap RdmEntryCenterPanel:PayPalCardEntryBtn\n"
                                          "wait 1\n"
                                          "tap RdmWalletDetailPanel:Back/RedeemCardScroll/RedeemCardLayout/RedeemCard_0/RedeemBtn\n"
                                          "wait 1\n"
                                          "tap RedeemCardDetailPanel:Back/BottomLayout/RedeemBtn\n"
                                          "wait 1\n"
                                          "type SubmitAccountInfoPanel:Back/AccountInput " +
                                              account +
                                              "\n"
                                              "type SubmitAccountInfoPanel:Back/EmailInput " +
                                              email +
                                              "\n"
                                              "tap SubmitAccountInfoPanel:Back/SubmitBtn\n"
                                              "until /rdm/cash/USD 0 10\n"
                                              "wait 60\n";
  const fs::path dataDir = folder / "data";
  const std::string command = "cd '" + folder.string() + "' && " + NOTESWIPE_GAME_EXE + " --headless --seed 4 --data-dir '" +
                              dataDir.string() + "' --set data.readonly_dir='" + data.string() +
                              "' --script script.txt --dump-state end.json >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  const std::string out = WholeFile(folder / "stdout.txt");
  const std::string err = WholeFile(folder / "stderr.txt");
  ASSERT_EQ(status, 0) << err;

  const auto end = nlohmann::json::parse(WholeFile(folder / "end.json"));
  ASSERT_FALSE(end["prefs"]["RDM_review_ids"].get<std::string>().empty()) << "the cash-out reached the service\n" << err;
  const auto ids = nlohmann::json::parse(WholeFile(dataDir / "device-ids.json"));
  std::vector<std::string> secrets = {account, email};
  for (const char* name : {"deviceId", "advertisingId", "androidId", "attributionId"}) {
    const std::string id = ids.value(name, "");
    ASSERT_GE(id.size(), 8u) << name;
    secrets.push_back(id);
  }

  std::vector<std::pair<std::string, std::string>> logs = {{"stdout", out}, {"stderr", err}};
  for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
    if (entry.is_regular_file() && IsLogFile(entry.path())) logs.emplace_back(entry.path().string(), WholeFile(entry.path()));
  }
  ASSERT_GE(logs.size(), 3u) << "noteswipe.log is among them";
  // The lines that used to carry them are still written, masked.
  EXPECT_NE(err.find("POST /submitV2"), std::string::npos) << err;
  EXPECT_NE(err.find("logstore: POST"), std::string::npos) << err;
  for (const auto& [name, text] : logs) {
    for (const std::string& secret : secrets) {
      std::size_t hits = 0;
      for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1)) ++hits;
      EXPECT_EQ(hits, 0u) << secret << " in " << name;
    }
  }
}

// A log left by an earlier run, larger than the limit and readable by all: the game makes it
// the owner's only and rotates it once the limit is passed; a limit out of range is refused.
TEST(NoteswipeLogPrivacy, TheLogFileIsOwnerOnlyAndRotatesAtItsLimit) {
  struct Case {
    const char* setting;
    bool rotated;
    bool refused;
  };
  const std::string earlier(70 * 1024, 'x');
  for (const Case& c : {Case{"log.max_bytes=65536", true, false}, Case{"log.max_bytes=100", false, true},
                        Case{"log.max_bytes=2000000000", false, true}, Case{"log.max_bytes=1048576", false, false}}) {
    SCOPED_TRACE(c.setting);
    const fs::path folder = fs::path(testing::TempDir()) / ("noteswipe-logfile-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    const fs::path log = folder / "data" / "noteswipe.log";
    std::ofstream(log) << earlier << "\n";
    fs::permissions(log, fs::perms::all);
    const std::string command = std::string(NOTESWIPE_GAME_EXE) + " --headless --data-dir '" + (folder / "data").string() +
                                "' --max-seconds 1 --set " + c.setting + " >'" + (folder / "stderr.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << WholeFile(folder / "stderr.txt");
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const fs::path old = log.string() + ".1";
    EXPECT_EQ(fs::exists(old), c.rotated);
    const std::string current = WholeFile(log);
    EXPECT_EQ(current.find(earlier) != std::string::npos, !c.rotated) << "the earlier lines are in one file only";
    if (c.rotated) {
      EXPECT_EQ(WholeFile(old).substr(0, earlier.size() + 1), earlier + "\n") << "rotated whole";
      ASSERT_EQ(::stat(old.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    const bool warned = std::regex_search(current, std::regex(R"((^|\n)\[warning\][^\n]*log\.max_bytes)"));
    EXPECT_EQ(warned, c.refused) << current.substr(c.rotated ? 0 : earlier.size());
  }
}

}  // namespace
