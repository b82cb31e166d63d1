// The device clock of a headless run: where it starts, how it advances, and what the game's
// date-bound rules (the daily task draw on the device's date, the sign-in calendar on the
// server's) make of a script's jumps.
#include "../support/GameProcess.h"

namespace App::Testing {
namespace {

constexpr const char* DrawDate = "/prefs/LastGetDailyTaskTimeJsonKeyPref";

class DeviceClockProcess : public GameProcess {
 protected:
  ProcessRun Play(const std::string& script, const std::string& start = "2026-03-01T09:00:00Z") const {
    return Run("--seed 5 --set clock.start=" + start + " --script '" + Write("script.txt", script).string() +
               "' --dump-state '" + (folder / "end.json").string() + "'");
  }
};

// Moving only the device's date is what a player does in the phone's settings: the task draw
// (device date) follows at once, the calendar (server date) does not offer a new day. Moving the
// server's too, the calendar offers day 2 on the next focus gain, and claiming it records the
// server's new day.
TEST_F(DeviceClockProcess, ADeviceJumpRedrawsTheDailyTasksAndAServerJumpTurnsTheCalendar) {
  const ProcessRun run = Play(SignInOnDayOne() +
                              "expect /prefs/LastSignDay 2026-03-01\n"
                              "expect " + DrawDate + " \"2026-03-01 00:00:00\"\n"
                              "dump " + (folder / "day1.json").string() + "\n"
                              "clock device +1d\n"
                              "wait 1.5\n"
                              "expect " + DrawDate + " \"2026-03-02 00:00:00\"\n"
                              "focus off\n"
                              "focus on\n"
                              "wait 2\n"
                              "expect /ui/panels [\"RdmEntryCenterPanel\"]\n"
                              "clock server +1d\n"
                              "focus off\n"
                              "focus on\n"
                              "until /ui/panels [\"DailyRewardPanel\",\"RdmEntryCenterPanel\"] 10\n"
                              "wait 1\n"
                              "tap DailyRewardPanel:Back/Days/Day2/ClaimBtn\n"
                              "until /prefs/Day1 1 5\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto end = ReadJson(folder / "end.json");
  EXPECT_EQ(end["prefs"]["LastSignDay"], "2026-03-02");
  EXPECT_EQ(end["prefs"][DrawDate + 7], "2026-03-02 00:00:00");
  const auto day1 = ReadJson(folder / "day1.json");
  EXPECT_EQ(day1["prefs"][DrawDate + 7], "2026-03-01 00:00:00");
}

// Both clocks two days on: the last sign-in was not yesterday, so the calendar's week starts
// again at day 1; and a jump back redraws the tasks for the earlier date, as a phone set back does.
TEST_F(DeviceClockProcess, SkippingADayRestartsTheWeekAndAJumpBackRedrawsForTheEarlierDate) {
  const ProcessRun run = Play(SignInOnDayOne() +
                              "clock +2d\n"
                              "focus off\n"
                              "focus on\n"
                              "until /ui/panels [\"DailyRewardPanel\",\"RdmEntryCenterPanel\"] 10\n"
                              "expect /prefs/Day0 0\n"
                              "wait 1.5\n"
                              "expect " + DrawDate + " \"2026-03-03 00:00:00\"\n"
                              "clock device -3d\n"
                              "wait 1.5\n"
                              "expect " + DrawDate + " \"2026-02-28 00:00:00\"\n");
  ASSERT_EQ(run.status, 0) << run.output;
}

// The clock advances with game time, not with the machine's: a minute of play from 23:59:30
// reaches the next day's draw though the run takes a second or two.
TEST_F(DeviceClockProcess, GameTimeCarriesTheDeviceClockOverMidnight) {
  const ProcessRun run = Play(
      "until /rdm/status RDM_OPEN 30\n"
      "until " + std::string(DrawDate) + " \"2026-03-01 00:00:00\" 10\n"
      "wait 40\n"
      "expect " + DrawDate + " \"2026-03-02 00:00:00\"\n",
      "2026-03-01T23:59:30Z");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("the device clock is virtual from 2026-03-01T23:59:30Z"), std::string::npos) << run.output;
}

TEST_F(DeviceClockProcess, ABadStartIsRefusedBeforeTheGameRuns) {
  for (const char* start : {"2026-02-30T09:00:00Z", "yesterday", "2026-03-01T09:00:00"}) {
    SCOPED_TRACE(start);
    const ProcessRun run = Play("frames 1\n", start);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(std::string("clock.start: \"") + start + "\" is not an ISO date-time"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "end.json"));
  }
}

// Jumps a clock cannot take end the script at their line and say which bound they met.
TEST_F(DeviceClockProcess, JumpsPastAClocksBoundFailTheScript) {
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"clock device +36525d\nclock device +36525d\n", "line 2 (clock device +36525d): the device's clock would leave the years 1900 to 2199"},
      {"clock -36525d\nclock -36525d\n", "line 2 (clock -36525d): the device's clock would leave the years 1900 to 2199"},
      {"clock server +36525d\nclock server +1\n", "line 2 (clock server +1): the server's clock cannot be moved: the stand-in's clock offset would pass 3155760000 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::filesystem::remove_all(folder / "data");
    const ProcessRun run = Play(c.script);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace App::Testing
