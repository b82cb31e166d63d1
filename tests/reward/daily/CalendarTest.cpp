// The seven-day week both sign-in calendars share, over a real preferences store: the day
// before a date, and what a day of the week shows as the player signs in on consecutive days,
// misses days or completes the week.
#include "platform/log/Log.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/daily/DailySignCalendar.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The cases pin the leap rule at its edges: 2024 divides by 4 and has a February 29, 2023 does
// not, 1900 divides by 100 but not by 400 and has none, and 2000 divides by 400 and has one.
TEST(GetYesterday, CrossesMonthAndYearEndsByTheGregorianRule) {
  struct Case {
    const char* today;
    const char* yesterday;
  };
  for (const Case& c : {Case{"2024-03-01", "2024-02-29"}, Case{"2023-03-01", "2023-02-28"},
                        Case{"2024-01-01", "2023-12-31"}, Case{"2000-03-01", "2000-02-29"},
                        Case{"1900-03-01", "1900-02-28"}, Case{"2025-05-01", "2025-04-30"},
                        Case{"2025-08-01", "2025-07-31"}, Case{"2025-10-10", "2025-10-09"},
                        Case{"2025-12-01", "2025-11-30"}}) {
    EXPECT_EQ(DailySignCalendar::GetYesterday(c.today), c.yesterday) << c.today;
  }
  // A date must be zero-padded, dash-separated and real, with nothing after it; February 30, month
  // 13 and a trailing space all give an empty string instead of a nearby date.
  for (const char* bad : {"", "2024-3-01", "2024-02-30", "2024/03/01", "2024-13-01", "abcd-ef-gh", "2024-03-01 "}) {
    EXPECT_EQ(DailySignCalendar::GetYesterday(bad), "") << "'" << bad << "'";
  }
}

// Days the player sees: "G" signed (Got), "T" to sign today (ToGet), "." locked.
std::string Shown(const DailySignCalendar& calendar) {
  std::string shown;
  // One character per day in week order, so "GT....." reads as day 1 signed and day 2 open. States
  // other than Got and ToGet fall through to the dot.
  for (const DailyClass& day : calendar.DailyClasses()) {
    shown += day.state == DailyRewardState::Got ? 'G' : day.state == DailyRewardState::ToGet ? 'T' : '.';
  }
  return shown;
}

// One store lives through a whole test, so each calendar opened on it sees what earlier ones
// saved, as after an app restart.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    store.emplace(folder.Path() / Engine::PreferencesStore::FileName);
    // The binding refers to the store, so it is made after it and released before it in TearDown.
    binding.emplace(*store);
  }
  void TearDown() override {
    binding.reset();
    store.reset();
    Engine::Log::SetStderr(true);
  }

  // A calendar as at an app start on that date, shown.
  DailySignCalendar Open(const std::string& today) {
    // The callback captures the fixture, not the calendar, so it still counts after the calendar
    // is returned by value.
    DailySignCalendar calendar({"Day", "LastSignDay"}, [this] { ++weekClears; });
    // The date has to be set before the update, which compares the saved last sign day with it and
    // its yesterday.
    EXPECT_TRUE(calendar.SetToday(today));
    calendar.UpdateDailyState();
    return calendar;
  }

  Testing::TempFolder folder{"reward-daily"};
  std::optional<Engine::PreferencesStore> store;
  std::optional<Engine::Prefs::Binding> binding;
  int weekClears = 0;
};

TEST_F(CalendarTest, ConsecutiveDaysFillTheWeekAndAMissedDayStartsItAgain) {
  DailySignCalendar first = Open("2024-02-27");
  EXPECT_EQ(Shown(first), "T......") << "nothing ever signed: day 1";
  EXPECT_TRUE(first.CanSignIn());
  ASSERT_TRUE(first.RecordSignIn());
  EXPECT_EQ(Shown(first), "G......");
  // Saved keys count from 0 while the player's days count from 1: "Day0" is day 1.
  EXPECT_EQ(Engine::Prefs::GetInt("Day0"), 1);
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay"), "2024-02-27");
  EXPECT_FALSE(first.CanSignIn()) << "once per date";
  EXPECT_FALSE(first.RecordSignIn());

  DailySignCalendar sameDay = Open("2024-02-27");
  EXPECT_EQ(Shown(sameDay), "G......") << "signed today: nothing offered";
  EXPECT_EQ(sameDay.TodayIndex(), 0);

  DailySignCalendar nextDay = Open("2024-02-28");
  EXPECT_EQ(Shown(nextDay), "GT.....") << "the next day: day 2";
  ASSERT_TRUE(nextDay.RecordSignIn());
  EXPECT_EQ(nextDay.TodayIndex(), 1);

  const int clearsBefore = weekClears;
  // Yesterday is now 2024-02-29, but the last saved day is 2024-02-28, so the streak is broken.
  // Without the leap day the two would match and the week would go on.
  DailySignCalendar afterAGap = Open("2024-03-01");
  EXPECT_EQ(Shown(afterAGap), "T......") << "2024-02-29 was missed: day 1 again";
  EXPECT_EQ(weekClears, clearsBefore + 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Day1"), 0);
}

TEST_F(CalendarTest, AfterTheSeventhDayANewWeekStartsAtDayOne) {
  // Each date follows the one before, across the year's end, so entry i must find i days signed
  // and offer index i.
  const std::vector<std::string> week = {"2023-12-27", "2023-12-28", "2023-12-29", "2023-12-30",
                                         "2023-12-31", "2024-01-01", "2024-01-02"};
  for (std::size_t i = 0; i < week.size(); ++i) {
    DailySignCalendar calendar = Open(week[i]);
    EXPECT_EQ(calendar.TodayIndex(), static_cast<int>(i)) << week[i];
    ASSERT_TRUE(calendar.RecordSignIn()) << week[i];
  }
  DailySignCalendar seventhAgain = Open("2024-01-02");
  EXPECT_EQ(Shown(seventhAgain), "GGGGGGG") << "the week complete, today signed";
  EXPECT_EQ(seventhAgain.TodayIndex(), 0) << "a full week reads as day 1";
  EXPECT_FALSE(seventhAgain.CanSignIn());

  const int clearsBefore = weekClears;
  // Yesterday was signed, yet a full week has no eighth day, so the saved days are cleared as
  // after a gap.
  DailySignCalendar eighth = Open("2024-01-03");
  EXPECT_EQ(Shown(eighth), "T......");
  EXPECT_EQ(weekClears, clearsBefore + 1);
  ASSERT_TRUE(eighth.RecordSignIn());
  EXPECT_EQ(Engine::Prefs::GetInt("Day0"), 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Day6"), 0);
}

// Two signed days are seeded, so a wrong clear or a wrong offer would show.
TEST_F(CalendarTest, UntilTodayIsKnownNothingIsOfferedSignedOrCleared) {
  Engine::Prefs::SetInt("Day0", 1);
  Engine::Prefs::SetInt("Day1", 1);
  Engine::Prefs::SetString("LastSignDay", "2024-02-28");
  DailySignCalendar calendar({"Day", "LastSignDay"}, [this] { ++weekClears; });
  // True means there is nothing to sign; once the date is known below, the same call returns false
  // with day 3 open.
  EXPECT_TRUE(calendar.UpdateDailyState()) << "no day to sign";
  EXPECT_EQ(Shown(calendar), "GG.....");
  EXPECT_FALSE(calendar.CanSignIn());
  EXPECT_FALSE(calendar.RecordSignIn());
  EXPECT_EQ(weekClears, 0);
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay"), "2024-02-28") << "no empty day recorded";

  // A refused date leaves today unknown.
  EXPECT_FALSE(calendar.SetToday("2024-02-30"));
  EXPECT_FALSE(calendar.IsTodayKnown());
  ASSERT_TRUE(calendar.SetToday("2024-02-29"));
  EXPECT_EQ(calendar.Yesterday(), "2024-02-28");
  EXPECT_FALSE(calendar.UpdateDailyState());
  EXPECT_EQ(Shown(calendar), "GGT....");
}

// The key prefix is all that separates the calendars: index 0 is saved as "Day0" or
// "Day_PrizeCenter0". The main one signs first, so shared keys would already have closed the prize
// calendar's day.
TEST_F(CalendarTest, TheTwoCalendarsKeepSeparateDays) {
  DailySignCalendar main = Open("2024-02-27");
  DailySignCalendar prize({"Day_PrizeCenter", "LastSignDay_PrizeCenter"});
  ASSERT_TRUE(prize.SetToday("2024-02-27"));
  prize.UpdateDailyState();
  ASSERT_TRUE(main.RecordSignIn());
  EXPECT_TRUE(prize.CanSignIn());
  ASSERT_TRUE(prize.RecordSignIn());
  EXPECT_EQ(Engine::Prefs::GetInt("Day_PrizeCenter0"), 1);
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay_PrizeCenter"), "2024-02-27");
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay"), "2024-02-27");
}

}  // namespace
