/*
 * Checks a process-wide clock that keeps two times: a reference, and the device time, which is the
 * reference plus an offset. Advance and Jump move both, MoveDevice changes the offset alone, and a
 * test source replaces only the device time. The clock is either virtual, standing still between
 * calls, or follows the system clock.
 */
#include "platform/engine/DeviceTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = DeviceTime::TimePoint;

class DeviceTimeTest : public ::testing::Test {
 protected:
  // The clock is static state, so each test must put it back or the next one would start with a
  // virtual time or a leftover offset.
  void TearDown() override { DeviceTime::UseSystemClock(); }
  static TimePoint At(std::int64_t seconds) { return TimePoint(std::chrono::seconds(seconds)); }
  // Signed distance from the real clock. Real time passes between the two readings, hence the
  // tolerance of 5 s in the checks.
  static double SecondsFromSystem(TimePoint time) {
    return std::chrono::duration<double>(time - std::chrono::system_clock::now()).count();
  }
};

TEST_F(DeviceTimeTest, TheVirtualClockMovesOnlyWhenAdvancedOrJumped) {
  DeviceTime::StartVirtual(At(1'000'000));
  EXPECT_TRUE(DeviceTime::IsVirtual());
  EXPECT_EQ(DeviceTime::Now(), At(1'000'000));
  DeviceTime::Advance(1500ms);
  DeviceTime::Advance(500ms);
  // 1500 ms and 500 ms add up to exactly 2 s, so parts of a second are kept between calls.
  EXPECT_EQ(DeviceTime::Now(), At(1'000'002));
  DeviceTime::Jump(-86400s);
  EXPECT_EQ(DeviceTime::Reference(), At(1'000'002 - 86400));
  EXPECT_EQ(DeviceTime::Now(), DeviceTime::Reference());
}

// The player's own change moves the device alone; the reference (the server's) stays, and a
// later frame or jump moves both by the same amount.
TEST_F(DeviceTimeTest, TheDevicesChangeStaysOnTopOfTheReference) {
  DeviceTime::StartVirtual(At(5000));
  DeviceTime::MoveDevice(3600s);
  DeviceTime::MoveDevice(-600s);
  // Changes add up: 3600 - 600 = 3000, which puts the device at 5000 + 3000 = 8000.
  EXPECT_EQ(DeviceTime::DeviceOffset(), 3000s);
  EXPECT_EQ(DeviceTime::Reference(), At(5000));
  EXPECT_EQ(DeviceTime::Now(), At(8000));
  DeviceTime::Advance(10s);
  DeviceTime::Jump(100s);
  EXPECT_EQ(DeviceTime::Reference(), At(5110));
  EXPECT_EQ(DeviceTime::Now(), At(8110));
  DeviceTime::StartVirtual(At(1));
  EXPECT_EQ(DeviceTime::Now(), At(1)) << "a new start clears the change";
}

TEST_F(DeviceTimeTest, OnTheSystemClockJumpsAndChangesAreOffsetsAndFramesDoNothing) {
  EXPECT_FALSE(DeviceTime::IsVirtual());
  EXPECT_NEAR(SecondsFromSystem(DeviceTime::Now()), 0.0, 5.0);
  // Real time moves by itself here, so a frame must not add to it.
  DeviceTime::Advance(3600s);
  EXPECT_NEAR(SecondsFromSystem(DeviceTime::Now()), 0.0, 5.0);
  DeviceTime::Jump(86400s);
  DeviceTime::MoveDevice(-3600s);
  EXPECT_NEAR(SecondsFromSystem(DeviceTime::Reference()), 86400.0, 5.0);
  EXPECT_NEAR(SecondsFromSystem(DeviceTime::Now()), 86400.0 - 3600.0, 5.0);
  DeviceTime::UseSystemClock();
  EXPECT_NEAR(SecondsFromSystem(DeviceTime::Now()), 0.0, 5.0);
}

TEST_F(DeviceTimeTest, ATestSourceStandsInForTheDeviceButNotTheReference) {
  DeviceTime::StartVirtual(At(100));
  DeviceTime::SetSource([] { return At(42); });
  EXPECT_EQ(DeviceTime::Now(), At(42));
  EXPECT_EQ(DeviceTime::Reference(), At(100));
  // A null source brings back the virtual time.
  DeviceTime::SetSource(nullptr);
  EXPECT_EQ(DeviceTime::Now(), At(100));
}

// A jump or change that would take the reference or the device out of 1900 to 2199 is refused
// whole, so no time point overflows and no calendar sees a date it cannot show.
TEST_F(DeviceTimeTest, MovesThatLeaveTheRangeAreRefusedAndMoveNothing) {
  using std::chrono::seconds;
  constexpr std::int64_t Year2199End = 7'258'118'400;  // 2200-01-01
  DeviceTime::StartVirtual(At(Year2199End - 100));
  // Lands on the last second allowed; the end itself is already outside, so one more second is
  // refused.
  EXPECT_TRUE(DeviceTime::Jump(seconds(99)));
  EXPECT_FALSE(DeviceTime::Jump(seconds(1)));
  EXPECT_FALSE(DeviceTime::MoveDevice(seconds(1)));
  EXPECT_EQ(DeviceTime::Now(), At(Year2199End - 1));
  EXPECT_TRUE(DeviceTime::MoveDevice(seconds(-10)));
  // The device, 10 s behind, would still fit, but the reference would not, so neither moves.
  EXPECT_FALSE(DeviceTime::Jump(seconds(10))) << "the reference may not pass the end either";
  EXPECT_EQ(DeviceTime::Reference(), At(Year2199End - 1));
  const struct {
    std::int64_t by;
    bool taken;
  } jumps[] = {{-3'155'760'000, true},  {-9'000'000'000, false}, {std::numeric_limits<std::int64_t>::max(), false},
               {std::numeric_limits<std::int64_t>::min(), false}};
  // The moves build on each other: the first takes the device back about a century, and the second
  // would take it below 1900. The two extreme values would overflow if they were added before
  // being checked.
  for (const auto& jump : jumps) {
    SCOPED_TRACE(jump.by);
    const TimePoint before = DeviceTime::Now();
    EXPECT_EQ(DeviceTime::MoveDevice(seconds(jump.by)), jump.taken);
    if (!jump.taken) {
      EXPECT_EQ(DeviceTime::Now(), before);
    }
  }
  EXPECT_FALSE(DeviceTime::InRange(At(-2'208'988'801)));
  EXPECT_TRUE(DeviceTime::InRange(At(-2'208'988'800)));
}

}  // namespace
}  // namespace Engine
