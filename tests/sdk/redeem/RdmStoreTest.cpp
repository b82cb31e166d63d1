/*
 * Checks the figures the module keeps between starts: opened times, active days, cash per currency
 * and the index of stored keys. A start asks the server for its time, turns the answer into a
 * local date and counts a day only if that date is later than the last one counted. Most tests
 * script the time answer, start the app and wait for the log line that ends the time request
 * before reading the store. The preferences live on across starts within a test, so the expected
 * numbers build on one another.
 */
#include "tests/sdk/redeem/RdmSdkFixture.h"

#include "tests/sdk/redeem/FakeEnvironment.h"
#include "tests/sdk/redeem/ScriptedServer.h"

#include <stdlib.h>

#include <ctime>

namespace RdmNS {
namespace {

using Testing::CountLines;
using Testing::RdmSdkFixture;

// Formats the date in the process's current time zone, so an expected value has to be computed
// under the same TZ as the start it belongs to. The buffer holds the usual ten characters and the
// terminator with room to spare.
std::string LocalDate(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

class RdmStoreTest : public RdmSdkFixture {
 protected:
  void SetUp() override {
    RdmSdkFixture::SetUp();
    // Remembers TZ before a test changes it. The value stays empty when the variable was not set,
    // so that TearDown can remove it again instead of leaving an empty one.
    if (const char* zone = std::getenv("TZ")) _zone = zone;
    RdmSdk::SetEnvironment(_device.Make());
  }
  void TearDown() override {
    // The fixture is taken down first, while the test's zone still applies; the process-wide zone
    // is put back afterwards, for the tests that follow.
    RdmSdkFixture::TearDown();
    if (_zone) {
      ::setenv("TZ", _zone->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  static void SetZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

  void StartAt(std::int64_t serverSeconds) {
    // The service answers in milliseconds. The extra 123 makes sure the remainder is dropped:
    // 1700000000 is sent as 1700000000123 and must come back as 1700000000.
    _server.SetTimeAnswer(R"({"timestamp":)" + std::to_string(serverSeconds * 1000 + 123) + "}");
    Configure(_server.BaseUrl());
    StartApp();
    ASSERT_TRUE(RunUntil([] { return CountLines("rdm:call timestamp succes and get") > 0; }));
    // Without this, the wait in the next start would find the old success line and return before
    // the new answer had arrived. The same holds for the offline start.
    Engine::Log::ClearRecent();
  }
  // A start whose time request gets no usable answer, with the device's clock at `deviceSeconds`.
  void StartOfflineAt(std::int64_t deviceSeconds) {
    _device.nowSeconds = deviceSeconds;
    _server.SetTimeAnswer("garbage");
    Configure(_server.BaseUrl());
    StartApp();
    ASSERT_TRUE(RunUntil([] { return CountLines("rdm:cal timestamp error") > 0; }));
    Engine::Log::ClearRecent();
  }

  Testing::ScriptedServer _server;
  Testing::FakeEnvironment _device;
  std::optional<std::string> _zone;
};

constexpr std::int64_t Day = 86400;
// 1,700,000,000 leaves a remainder of 80,000 when divided by a day, so this is 1,699,920,000 plus
// 43,200: noon UTC on 2023-11-14. From noon, adding a minute does not cross midnight in UTC.
constexpr std::int64_t Noon = 1'700'000'000 - 1'700'000'000 % Day + Day / 2;

TEST_F(RdmStoreTest, ActiveDaysCountDistinctServerDates) {
  StartAt(Noon);
  EXPECT_EQ(RdmStore::GetInt("open_times"), 1);
  EXPECT_EQ(RdmApi::GetDayActive(), 1);
  EXPECT_EQ(RdmStore::GetString("last_date"), LocalDate(Noon));
  // The order of the index is the order of the first writes: the opening is counted before the day
  // is. The mark #1 stands for an integer and #2 for a string.
  EXPECT_EQ(_prefs->strings.at("RDM_all_keys"), "RDM_open_times#1,RDM_active_day#1,RDM_last_date#2,");
  EXPECT_GE(_prefs->saves, 1);

  StartAt(Noon + 60);  // the same day
  EXPECT_EQ(RdmStore::GetInt("open_times"), 2);
  EXPECT_EQ(RdmApi::GetDayActive(), 1);

  StartAt(Noon + Day);
  EXPECT_EQ(RdmApi::GetDayActive(), 2);
  EXPECT_EQ(RdmStore::GetString("last_date"), LocalDate(Noon + Day));

  StartAt(Noon - 5 * Day);  // a date moved back counts nothing and keeps the last counted day
  EXPECT_EQ(RdmApi::GetDayActive(), 2);
  EXPECT_EQ(RdmStore::GetString("last_date"), LocalDate(Noon + Day));
  EXPECT_EQ(RdmStore::GetInt("open_times"), 4);
}

TEST_F(RdmStoreTest, NewDayIsLoggedAndNoTimeMeansNoDay) {
  StartAt(Noon);
  // The line about the new date is expected with debug logging on, so it is switched on before the
  // second start.
  RdmBase::SetDebug(true);
  _server.SetTimeAnswer(R"({"timestamp":)" + std::to_string((Noon + Day) * 1000) + "}");
  StartApp();
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetDayActive() == 2; }));
  EXPECT_EQ(CountLines("rdm:date has updated and reset some achieve"), 1u);

  // An active day is a day on which the server time was obtained: a later device date alone
  // counts nothing.
  _device.nowSeconds = Noon + 2 * Day;
  Configure(Testing::ClosedPortUrl());
  StartApp();
  ASSERT_TRUE(RunUntil([] { return CountLines("rdm:cal timestamp error 0 ") > 0; }));
  EXPECT_EQ(RdmApi::GetDayActive(), 2);
  // Starts are counted without the server's time, so the third one raises this figure while the
  // day count stays at 2.
  EXPECT_EQ(RdmStore::GetInt("open_times"), 3);
  EXPECT_EQ(RdmStore::GetString("last_date"), LocalDate(Noon + Day));
}

// Starts minutes apart while the player moves the time zone to and fro, then the device's clock
// without the service (which counts nothing): a day counts only when the service's day is later
// than the last counted one.
TEST_F(RdmStoreTest, ActiveDaysOnlyMoveForwardWhateverTheClockAndTheZoneDo) {
  constexpr std::int64_t Late = Noon + 11 * 3600 + 30 * 60;  // 2023-11-14 23:30 UTC
  // In TZ strings the sign is reversed: EAST-02 is two hours ahead of UTC, so 23:30 there becomes
  // 01:30 of the next day, and WEST+02 gives 21:30. Going back west must not lower the date, and
  // returning east must not count it again. The server's 2023-11-17 raises the count by one,
  // although a day was skipped.
  struct Start {
    const char* zone;
    std::optional<std::int64_t> server;  // empty: no usable time answer
    std::int64_t device;
    int days;
    const char* lastDate;
  };
  const Start starts[] = {
      {"UTC0", Late, Late, 1, "2023-11-14"},
      {"EAST-02", Late + 60, Late + 60, 2, "2023-11-15"},  // two hours east: already the next day
      {"WEST+02", Late + 120, Late + 120, 2, "2023-11-15"},
      {"EAST-02", Late + 180, Late + 180, 2, "2023-11-15"},
      {"WEST+02", Late + 240, Late + 240, 2, "2023-11-15"},
      {"EAST-02", Late + 300, Late + 300, 2, "2023-11-15"},
      {"UTC0", std::nullopt, Late - 365 * Day, 2, "2023-11-15"},  // device clock a year back
      {"UTC0", std::nullopt, Late + Day, 2, "2023-11-15"},
      {"UTC0", std::nullopt, Late + 2 * Day, 2, "2023-11-15"},  // a later device date alone counts nothing
      {"WEST+02", std::nullopt, Late + 2 * Day + 60, 2, "2023-11-15"},
      {"UTC0", Late + Day + 600, Late + 3 * Day, 2, "2023-11-15"},  // the service's day, not the device's
      {"UTC0", Late + 2 * Day + 3600, Late, 3, "2023-11-17"},
      {"UTC0", 400'000'000'000, Late, 3, "2023-11-17"},  // year 14645 is no date to keep
  };
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    const Start& start = starts[i];
    SCOPED_TRACE("start " + std::to_string(i + 1) + " in " + start.zone);
    // The zone has to be in place before the start, because the date is derived from the local
    // zone while the answer is handled.
    SetZone(start.zone);
    _device.nowSeconds = start.device;
    if (start.server) {
      StartAt(*start.server);
    } else {
      StartOfflineAt(start.device);
    }
    EXPECT_EQ(RdmApi::GetDayActive(), start.days);
    EXPECT_EQ(RdmStore::GetString("last_date"), start.lastDate);
  }
}

TEST_F(RdmStoreTest, AStoreWithoutAUsableLastDateKeepsItsCount) {
  // The cast gives the braced list one element type, const char*. The last text has the shape of a
  // date but names no real day, so it must be treated like no date at all.
  for (const char* stored : {static_cast<const char*>(nullptr), "garbage", "2023-13-40"}) {
    SCOPED_TRACE(stored != nullptr ? stored : "no last_date");
    _prefs = std::make_shared<Testing::MemoryPrefs>();
    RdmStore::SetPrefs(_prefs);
    // With no usable last date, the server's day is taken as new: 5 becomes 6 and the date is
    // stored. The second start, a minute later, then finds that date and leaves the count at 6.
    RdmStore::SetInt("active_day", 5);
    if (stored != nullptr) RdmStore::SetString("last_date", stored);
    StartAt(Noon);
    EXPECT_EQ(RdmApi::GetDayActive(), 6);
    StartAt(Noon + 60);
    EXPECT_EQ(RdmApi::GetDayActive(), 6);
  }
}

TEST_F(RdmStoreTest, AFailedGetIsLoggedEvenWithoutDebugAndReportsCodeZero) {
  RdmBase::SetDebug(false);
  Configure(Testing::ClosedPortUrl());
  StartApp();
  std::optional<std::int64_t> code;
  RdmApi::GetTimestampFromNetwork(
      RdmSdk::GetInstance(), nullptr, [&](std::int64_t failCode, const std::string&) { code = failCode; });
  ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "rdm: http request failed"));
  EXPECT_EQ(CountLines("rdm:cal timestamp error"), 0u);  // the module log itself stays quiet
}

TEST_F(RdmStoreTest, TimeServiceAnswersInMillisecondsAndBadAnswersFail) {
  StartAt(Noon);
  std::optional<std::int64_t> seconds;
  std::optional<std::int64_t> failCode;
  // Both results are cleared first, since a value left from the previous question would end the
  // wait at once. The callbacks write to locals by reference, so the wait must finish before the
  // test leaves.
  const auto ask = [&] {
    seconds.reset();
    failCode.reset();
    RdmApi::GetTimestampFromNetwork(
        RdmSdk::GetInstance(), [&](std::int64_t s) { seconds = s; },
        [&](std::int64_t code, const std::string&) { failCode = code; });
    ASSERT_TRUE(RunUntil([&] { return seconds || failCode; }));
  };
  _server.SetTimeAnswer(R"({"timestamp":1700000123123})");
  ask();
  EXPECT_EQ(seconds, 1700000123);
  // The field is missing, is a string, is absent because the text is no JSON, or is written as
  // 1.7e12, which is refused although its value is whole. All four give the code for an unreadable
  // answer.
  for (const char* bad : {R"({"time":1})", R"({"timestamp":"1700000000000"})", "garbage", R"({"timestamp":1.7e12})"}) {
    _server.SetTimeAnswer(bad);
    ask();
    EXPECT_EQ(failCode, RdmApi::TimeAnswerUnreadable) << bad;
  }
}

TEST_F(RdmStoreTest, TheStandInsMovedDateBecomesTheActiveDay) {
  Services::RedeemServiceOptions options;
  options.timeOffsetSeconds = 3 * Day;
  StartService(options);
  const auto before = std::chrono::system_clock::now();
  StartApp();
  std::optional<std::int64_t> told;
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetDayActive() == 1; }));
  const std::int64_t expectedDay = RdmBase::ToTimestamp(before) + 3 * Day;
  const std::string date = RdmStore::GetString("last_date");
  // The test may straddle midnight: either side of the request is right.
  EXPECT_TRUE(date == LocalDate(expectedDay) || date == LocalDate(expectedDay + 60)) << date;

  // Moves the clock of the running service one day further, so the next start sees a later date
  // and counts a second day.
  _service->Clock().SetOffsetSeconds(4 * Day);
  StartApp();
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetDayActive() == 2; }));
  RdmApi::GetTimestampFromNetwork(
      RdmSdk::GetInstance(), [&](std::int64_t s) { told = s; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return told.has_value(); }));
  // The expected value is based on a clock reading taken before both starts, so the tolerance of
  // two minutes has to cover the time the test itself takes.
  EXPECT_NEAR(static_cast<double>(*told), static_cast<double>(RdmBase::ToTimestamp(before) + 4 * Day), 120.0);
}

TEST_F(RdmStoreTest, CashFiguresPerCoinRule) {
  StartAt(Noon);
  // Both kinds add to the total, 0.5 + 1 = 1.5, but only the Rand amount also enters the separate
  // random figure.
  RdmApi::AddCashWithType(CoinRuleType::Rand, "USD", 0.5f);
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "USD", 1);
  EXPECT_FLOAT_EQ(_prefs->floats.at("RDM_cash_amount_USD"), 1.5f);
  EXPECT_FLOAT_EQ(_prefs->floats.at("RDM_rand_cash_amount_USD"), 0.5f);
  RdmSdk::GetInstance()->achievementManager->SubCash("USD", 1);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("USD"), 0.5f);
  // The subtraction touches the random figure as well; 0.5 - 1 would be negative, and the figure
  // reads 0 instead.
  EXPECT_FLOAT_EQ(RdmSdk::GetInstance()->achievementManager->GetRandCash("USD"), 0);

  CanShowResult collected = CanShowResult::Success("Amazon", true, PickCondition::ad, CoinRuleType::Rand, 2.25f);
  const int saves = _prefs->saves;
  RdmApi::CollectCash(collected);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 2.25f);
  EXPECT_FLOAT_EQ(RdmSdk::GetInstance()->achievementManager->GetRandCash("Amazon"), 2.25f);
  // Collecting changes two stored figures but saves exactly once.
  EXPECT_EQ(_prefs->saves, saves + 1);

  // The call returns the manager, so it can be chained. Identifiers are appended with a comma in
  // front, which gives the stored text its leading comma.
  RdmSdk::GetInstance()->achievementManager->SaveReviewID("17").SaveReviewID("18");
  EXPECT_EQ(_prefs->strings.at("RDM_review_ids"), ",17,18");
  RdmSdk::GetInstance()->achievementManager->ClearCash("USD");
  EXPECT_EQ(RdmApi::GetCash("USD"), 0);
}

TEST_F(RdmStoreTest, TheKeyIndexListsEveryKeyOnceInFirstWriteOrder) {
  EXPECT_TRUE(RdmStore::GetAll().empty());
  for (int i = 0; i < 5; ++i) RdmStore::AddInt("show_ad_number", 1);
  // Five additions leave one index entry holding the sum, so rewriting a known key does not list
  // it again.
  EXPECT_EQ(RdmStore::GetAll(), (std::vector<std::pair<std::string, std::string>>{{"RDM_show_ad_number", "5"}}));
  // A key that is the tail of a recorded one is still recorded.
  RdmStore::SetFloat("rand_cash_amount_USD", 0.25f);
  RdmStore::SetFloat("cash_amount_USD", 2.5f);
  RdmStore::SetString("last_date", "2026-12-22");
  RdmStore::SetInt("cp_level", -3);
  EXPECT_EQ(RdmStore::GetAll(), (std::vector<std::pair<std::string, std::string>>{
                                    {"RDM_show_ad_number", "5"},
                                    {"RDM_rand_cash_amount_USD", "0.25"},
                                    {"RDM_cash_amount_USD", "2.5"},
                                    {"RDM_last_date", "2026-12-22"},
                                    {"RDM_cp_level", "-3"},
                                }));
  // Damaged index entries are skipped, not fatal.
  _prefs->strings["RDM_all_keys"] += "garbage,RDM_x#9,RDM_y#,#1,";
  // The four added entries lack a type mark, carry an unknown one, have an empty one, or have no
  // key name. The five good entries before them must still be returned.
  EXPECT_EQ(RdmStore::GetAll().size(), 5u);
}

}  // namespace
}  // namespace RdmNS
