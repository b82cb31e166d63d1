#include "RedeemTestSupport.h"

#include <chrono>

namespace Services::Testing {
namespace {

std::int64_t RealMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t ServedTimestamp(Client& client) {
  const Answer answer = client.Get("/timestamp");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.contentType, "application/json");
  const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
  EXPECT_TRUE(json.is_object() && json["timestamp"].is_number_integer()) << answer.body;
  return json.is_object() ? json.value("timestamp", std::int64_t{0}) : 0;
}

using TimestampTest = RedeemServiceTest;

TEST_F(TimestampTest, TellsMillisecondsMovedByTheStartOffsetAndTheAdminEndpoint) {
  constexpr std::int64_t Day = 24 * 60 * 60;
  RedeemServiceOptions options;
  options.timeOffsetSeconds = 3 * Day;
  StartService(options);
  EXPECT_NEAR(static_cast<double>(ServedTimestamp(Http()) - RealMilliseconds()), 3.0 * Day * 1000, 5000.0);

  const Answer moved = Http().Post("/admin/time", R"({"offsetSeconds": -86400})", "application/json");
  ASSERT_EQ(moved.status, 200) << moved.body;
  EXPECT_EQ(nlohmann::json::parse(moved.body)["offsetSeconds"], -Day);
  EXPECT_NEAR(static_cast<double>(ServedTimestamp(Http()) - RealMilliseconds()), -1.0 * Day * 1000, 5000.0);

  EXPECT_EQ(Http().Post("/admin/time", R"({"offsetSeconds": "soon"})", "application/json").status, 400);
}

TEST(ServerClockTest, UtcDayOfEpochSeconds) {
  EXPECT_EQ(ServerClock::UtcDay(0), "1970-01-01");
  EXPECT_EQ(ServerClock::UtcDay(86399), "1970-01-01");
  EXPECT_EQ(ServerClock::UtcDay(86400), "1970-01-02");
  EXPECT_EQ(ServerClock::UtcDay(951782400), "2000-02-29");
  EXPECT_EQ(ServerClock::UtcDay(-1), "1969-12-31");
}

}  // namespace
}  // namespace Services::Testing
