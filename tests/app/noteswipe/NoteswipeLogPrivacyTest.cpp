// What the game's logs may show of a player: a headless minute at default settings with a
// cash-out, after which no output and no log file holds an identifier, the account or the e-mail
// in the clear.
#include "../support/GameProcess.h"

#include <regex>
#include <vector>
#include <sys/stat.h>

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

class NoteswipeLogPrivacy : public GameProcess {};

// Log files by name: "<name>.log" and its rotated "<name>.log.<n>".
bool IsLogFile(const fs::path& file) {
  static const std::regex logName(R"(.*\.log(\.[0-9]+)?)");
  return std::regex_match(file.filename().string(), logName);
}

TEST_F(NoteswipeLogPrivacy, AMinuteWithACashOutLeavesNoIdentifierAccountOrEmailInAnyLog) {
  const fs::path data = QuickCashOutData(folder);
  const std::string account = CashOutAccount;
  const std::string email = CashOutEmail;
  Write("script.txt", std::string(PastTheFirstWallet) + FirstTapPaidByAVideo +
                          "until /reward/flyingCoins 0 5\n"
                          "wait 1\n" +
                          UsdCashOutSteps() + "wait 60\n");
  const fs::path dataDir = folder / "data";
  const int status = RunCommand(GameCommand("--seed 4 --set data.readonly_dir='" + data.string() +
                                            "' --script script.txt --dump-state end.json") +
                                " >stdout.txt 2>stderr.txt")
                         .status;
  const std::string out = ReadText(folder / "stdout.txt");
  const std::string err = ReadText(folder / "stderr.txt");
  ASSERT_EQ(status, 0) << err;

  const auto end = nlohmann::json::parse(ReadText(folder / "end.json"));
  ASSERT_FALSE(end["prefs"]["RDM_review_ids"].get<std::string>().empty()) << "the cash-out reached the service\n" << err;
  const auto ids = nlohmann::json::parse(ReadText(dataDir / "device-ids.json"));
  std::vector<std::string> secrets = {account, email};
  for (const char* name : {"deviceId", "advertisingId", "androidId", "attributionId"}) {
    const std::string id = ids.value(name, "");
    ASSERT_GE(id.size(), 8u) << name;
    secrets.push_back(id);
  }

  std::vector<std::pair<std::string, std::string>> logs = {{"stdout", out}, {"stderr", err}};
  for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
    if (entry.is_regular_file() && IsLogFile(entry.path())) logs.emplace_back(entry.path().string(), ReadText(entry.path()));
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
TEST_F(NoteswipeLogPrivacy, TheLogFileIsOwnerOnlyAndRotatesAtItsLimit) {
  struct Case {
    const char* setting;
    bool rotated;
    bool refused;
  };
  const std::string earlier(70 * 1024, 'x');
  for (const Case& c : {Case{"log.max_bytes=65536", true, false}, Case{"log.max_bytes=100", false, true},
                        Case{"log.max_bytes=2000000000", false, true}, Case{"log.max_bytes=1048576", false, false}}) {
    SCOPED_TRACE(c.setting);
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    const fs::path log = folder / "data" / "noteswipe.log";
    std::ofstream(log) << earlier << "\n";
    fs::permissions(log, fs::perms::all);
    const ProcessRun run = Run("--max-seconds 1 --set " + std::string(c.setting));
    ASSERT_EQ(run.status, 0) << run.output;
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const fs::path old = log.string() + ".1";
    EXPECT_EQ(fs::exists(old), c.rotated);
    const std::string current = ReadText(log);
    EXPECT_EQ(current.find(earlier) != std::string::npos, !c.rotated) << "the earlier lines are in one file only";
    if (c.rotated) {
      EXPECT_EQ(ReadText(old).substr(0, earlier.size() + 1), earlier + "\n") << "rotated whole";
      ASSERT_EQ(::stat(old.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    const bool warned = std::regex_search(current, std::regex(R"((^|\n)\[warning\][^\n]*log\.max_bytes)"));
    EXPECT_EQ(warned, c.refused) << current.substr(c.rotated ? 0 : earlier.size());
  }
}

}  // namespace
}  // namespace App::Testing
