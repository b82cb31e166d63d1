// The simulator as a publisher runs it: the same seed gives the same rows whatever the number of
// jobs, shards merged give exactly the unsharded rows, and bad input stops it with a clear message.
#include "../support/ProcessFolder.h"

#include <algorithm>

namespace App::Testing {
namespace {

namespace fs = std::filesystem;

class SimProcess : public ProcessFolder {
 protected:
  void SetUp() override {
    ProcessFolder::SetUp();
    // Two short sittings on each of two days: the clock jumps, a new day, a few popups.
    Write("short.json", R"({"name": "short", "tapsPerSecond": 3, "minutesPerSitting": 1, "sittingsPerDay": 2, "days": 2,
               "watchVideo": 0.7, "doubleUp": 0.5, "close": 0.2, "cashOut": true})");
  }
  static ProcessRun Sim(const std::string& args) { return RunCommand(std::string(NOTESWIPE_SIM_EXE) + " " + args + " 2>&1"); }
};

TEST_F(SimProcess, SameSeedSameRowsAndShardsMergeToTheWholeRun) {
  const std::string common = "--profile '" + (folder / "short.json").string() + "' --players 3 --seed 5 ";
  const ProcessRun whole = Sim(common + "--jobs 3 --csv '" + (folder / "whole.csv").string() + "' --chart '" +
                        (folder / "whole.png").string() + "'");
  ASSERT_EQ(whole.status, 0) << whole.output;
  EXPECT_NE(whole.output.find("profile short (3 players)"), std::string::npos) << whole.output;
  EXPECT_NE(whole.output.find("time to the first popup"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "whole.png"));
  const std::string rows = ReadText(folder / "whole.csv");
  // A header and, per player, a row a minute and one at each of four sitting ends.
  EXPECT_GE(std::count(rows.begin(), rows.end(), '\n'), 1 + 3 * 4);

  const ProcessRun again = Sim(common + "--jobs 1 --csv '" + (folder / "again.csv").string() + "'");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ReadText(folder / "again.csv"), rows) << "one job or three, the same rows";

  for (const char* shard : {"0/2", "1/2"}) {
    const ProcessRun part = Sim(common + "--shard " + shard + " --csv '" + (folder / (std::string("part") + shard[0] + ".csv")).string() + "'");
    ASSERT_EQ(part.status, 0) << part.output;
  }
  const ProcessRun merged = Sim("merge '" + (folder / "part0.csv").string() + "' '" + (folder / "part1.csv").string() +
                         "' --csv '" + (folder / "merged.csv").string() + "'");
  ASSERT_EQ(merged.status, 0) << merged.output;
  EXPECT_EQ(ReadText(folder / "merged.csv"), rows);
  EXPECT_NE(merged.output.find("(3 players)"), std::string::npos) << merged.output;

  const ProcessRun twice = Sim("merge '" + (folder / "part0.csv").string() + "' '" + (folder / "whole.csv").string() + "'");
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.output.find("is in both"), std::string::npos) << twice.output;
}

// A configuration author's check: the summary of a small simulation follows the check's own, and
// a configuration the check refuses is not simulated.
TEST_F(SimProcess, TheConfigurationCheckSimulatesWhatPassesIt) {
  const std::string shipped = std::string(NOTESWIPE_SOURCE_DIR) + "/data/services/redeem_config.json";
  const ProcessRun run = RunCommand(std::string(NOTESWIPE_TOOLS_EXE) + " rdm-config check '" + shipped +
                                    "' --simulate '" + (folder / "short.json").string() + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::size_t summary = run.output.find("noteswipe-sim: profile short, configuration redeem_config.json (8 players)");
  ASSERT_NE(summary, std::string::npos) << run.output;
  EXPECT_LT(run.output.find("USD"), summary) << "the check's own summary comes first";
  EXPECT_NE(run.output.find("time to the first popup", summary), std::string::npos);

  Write("broken.json", "{\"isSuccess\": true, \"data\": {}}");
  const ProcessRun broken = RunCommand(std::string(NOTESWIPE_TOOLS_EXE) + " rdm-config check '" +
                                       (folder / "broken.json").string() + "' --simulate casual 2>&1");
  EXPECT_EQ(broken.status, 1) << broken.output;
  EXPECT_EQ(broken.output.find("noteswipe-sim:"), std::string::npos) << broken.output;
}

TEST_F(SimProcess, BadInputIsNamed) {
  Write("bad.json", R"({"name": "bad", "tapsPerSecond": 9})");
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--profile '" + (folder / "bad.json").string() + "'", 2, "\"tapsPerSecond\" must be from 0.1 to 5, not 9"},
      {"--profile nosuchprofile", 2, "cannot read the profile"},
      {"--profile casual --shard 2/2", 2, "--shard needs I/N"},
      {"--profile casual --config '" + (folder / "missing.json").string() + "'", 1, "cannot read the configuration"},
  };
  for (const auto& c : cases) {
    const ProcessRun run = Sim(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
}

}  // namespace
}  // namespace App::Testing
