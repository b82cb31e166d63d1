/*
 * Checks the service's adjustable clock at two levels: through the /timestamp and /admin/time
 * endpoints of a running service, and directly on ServerClock. Served time should equal real time
 * plus one offset, which can be set at start, by the admin endpoint or by SetOffsetSeconds.
 * Comparisons with real time go through RealMilliseconds and allow five seconds for the work in
 * between.
 */
#include "RedeemTestSupport.h"

#include "services/common/StartError.h"

#include <chrono>
#include <limits>

namespace Services::Testing {
namespace {

// The reference for the comparisons: the system clock, which the service's offset doesn't touch.
std::int64_t RealMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t ServedTimestamp(Client& client) {
  const Answer answer = client.Get("/timestamp");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.contentType, "application/json");
  // The false turns off parse exceptions. A body that isn't JSON gives a discarded value, which
  // fails the is_object check below, and the function returns 0.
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
  // Three days are 259,200,000 ms, so the difference must lie within 5000 of that.
  EXPECT_NEAR(static_cast<double>(ServedTimestamp(Http()) - RealMilliseconds()), 3.0 * Day * 1000, 5000.0);

  const Answer moved = Http().Post("/admin/time", R"({"offsetSeconds": -86400})", "application/json");
  ASSERT_EQ(moved.status, 200) << moved.body;
  EXPECT_EQ(nlohmann::json::parse(moved.body)["offsetSeconds"], -Day);
  // The new offset replaces the old one instead of adding to it: the service is now one day behind
  // real time, not two days ahead.
  EXPECT_NEAR(static_cast<double>(ServedTimestamp(Http()) - RealMilliseconds()), -1.0 * Day * 1000, 5000.0);

  EXPECT_EQ(Http().Post("/admin/time", R"({"offsetSeconds": "soon"})", "application/json").status, 400);
}

TEST(ServerClockTest, UtcDayOfEpochSeconds) {
  EXPECT_EQ(ServerClock::UtcDay(0), "1970-01-01");
  EXPECT_EQ(ServerClock::UtcDay(86399), "1970-01-01");
  EXPECT_EQ(ServerClock::UtcDay(86400), "1970-01-02");
  // 2000 is a leap year although it is a century year, because 400 divides it.
  EXPECT_EQ(ServerClock::UtcDay(951782400), "2000-02-29");
  // Days must be rounded down, not toward zero: -1 / 86400 is 0 in integer division, which would
  // wrongly give 1970-01-01.
  EXPECT_EQ(ServerClock::UtcDay(-1), "1969-12-31");
}

// A huge offset used to overflow the millisecond sum (offset * 1000) into a date in the wrong
// century or sign; the clock now refuses anything beyond a hundred years either way.
TEST(ServerClockTest, RefusesOffsetsBeyondAHundredYearsAndKeepsTheOldOne) {
  constexpr std::int64_t Max = ServerClock::MaxOffsetSeconds;
  const struct {
    std::int64_t offset;
    bool taken;
  } cases[] = {
      {Max, true}, {-Max, true}, {Max + 1, false}, {-Max - 1, false},
      {std::numeric_limits<std::int64_t>::max(), false}, {std::numeric_limits<std::int64_t>::min(), false},
  };
  // Both limits themselves are accepted and the first second past either one is refused. The
  // extremes of the integer type must be refused without overflowing in the check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // Starting from 7 instead of 0 tells a kept offset apart from one that was reset.
    ServerClock clock(7);
    EXPECT_EQ(clock.SetOffsetSeconds(c.offset), c.taken);
    EXPECT_EQ(clock.OffsetSeconds(), c.taken ? c.offset : 7);
    const std::int64_t expected = RealMilliseconds() / 1000 + clock.OffsetSeconds();
    EXPECT_NEAR(static_cast<double>(clock.NowSeconds()), static_cast<double>(expected), 5.0);
  }
  // The constructor has no return value to report a refusal with, so it throws where
  // SetOffsetSeconds returns false.
  EXPECT_THROW(ServerClock{Max + 1}, StartError);
  EXPECT_THROW(ServerClock{-Max - 1}, StartError);
}

TEST(ServerClockTest, FollowsTheBaseClockItIsGivenWithItsOffset) {
  ServerClock clock(60);
  // A fixed base makes exact comparison possible: 1,000,000 s plus the offset of 60 is 1,000,060
  // s.
  clock.Follow([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'000'000)); });
  EXPECT_EQ(clock.NowSeconds(), 1'000'060);
  EXPECT_EQ(clock.NowMilliseconds(), 1'000'060'000);
  // Following nullptr returns to the system clock, and the offset of 60 stays in force.
  clock.Follow(nullptr);
  EXPECT_NEAR(static_cast<double>(clock.NowSeconds()), static_cast<double>(RealMilliseconds() / 1000 + 60), 5.0);
}

TEST_F(TimestampTest, AdminEndpointRefusesAnOffsetBeyondTheBound) {
  // A valid offset goes in first, so the loop can see that each refused request leaves it at 3600.
  ASSERT_EQ(Http().Post("/admin/time", R"({"offsetSeconds": 3600})", "application/json").status, 200);
  // The third value is the largest unsigned 64-bit number. Read as a signed one it would become
  // -1, which is within the bounds, so it has to be recognised before any such conversion. The
  // last is one second more than 36525 days, which are 3155760000 seconds.
  for (const char* body : {R"({"offsetSeconds": 9223372036854775807})", R"({"offsetSeconds": -9223372036854775808})",
                           R"({"offsetSeconds": 18446744073709551615})", R"({"offsetSeconds": 3155760001})"}) {
    SCOPED_TRACE(body);
    const Answer refused = Http().Post("/admin/time", body, "application/json");
    EXPECT_EQ(refused.status, 400) << refused.body;
    EXPECT_EQ(Service().Clock().OffsetSeconds(), 3600);
  }
  EXPECT_NEAR(static_cast<double>(ServedTimestamp(Http()) - RealMilliseconds()), 3600.0 * 1000, 5000.0);
}

}  // namespace
}  // namespace Services::Testing
