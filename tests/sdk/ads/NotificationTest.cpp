/*
 * Checks that local notifications are scheduled by day offset and clock time, and scheduled afresh
 * when the application regains focus. The sender reads the date from a clock the fixture controls,
 * so moving _now and then reporting focus shows how fire times are recalculated. Results are read
 * from the file-backed notification service installed for the platform.
 */
#include "platform/services/FileNotifications.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/AndroidNotificationSender.h"
#include "sdk/ads/NotificationSender.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace PlovexNS::Testing {
namespace {

using Engine::Services::LocalDateTime;

class NotificationTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The clock reads _now at each call, so a test changes the date just by assigning it.
    AndroidNotificationSender::SetClock([this] { return _now; });
  }
  const Engine::Services::FileNotifications& Service() {
    // Casting to a reference throws std::bad_cast if another kind of service is installed.
    return dynamic_cast<const Engine::Services::FileNotifications&>(*Engine::Services::PlatformServices::Notifications());
  }
  LocalDateTime _now{2026, 3, 10, 22, 0, 0};
};

TEST_F(NotificationTest, ScheduledRelativeToTodayAndRescheduledFromTheNewDateOnFocus) {
  // The 1 is a day offset and 8, 15, 0 the time: from 10 March this gives 11 March 08:15, although
  // now is 22:00.
  AndroidNotificationSender::SendNotification("Cash", "waiting", 1, 8, 15, 0, std::nullopt, std::nullopt);
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  EXPECT_EQ(Service().Scheduled()[0].fireTime, (LocalDateTime{2026, 3, 11, 8, 15, 0}));
  EXPECT_EQ(Service().Scheduled()[0].channelId, "channel_id");
  EXPECT_TRUE(Engine::Log::RecentContains("RegisterNotification:2026-03-11 08:15:00"));
  ASSERT_EQ(Service().Channels().size(), 1u);
  EXPECT_EQ(Service().Channels()[0].name, "Default Channel");
  EXPECT_EQ(Service().Channels()[0].importance, 4);
  EXPECT_FALSE(Service().Channels()[0].enableVibration);

  _now = LocalDateTime{2026, 3, 11, 7, 0, 0};
  NotificationSender::ApplicationFocusChanged(false);
  EXPECT_EQ(Service().Scheduled()[0].fireTime, (LocalDateTime{2026, 3, 11, 8, 15, 0})) << "losing focus does nothing";
  NotificationSender::ApplicationFocusChanged(true);
  ASSERT_EQ(Service().Scheduled().size(), 1u) << "cancelled, then scheduled again";
  // The offset is applied to the new date, so 11 March plus one day gives 12 March.
  EXPECT_EQ(Service().Scheduled()[0].fireTime, (LocalDateTime{2026, 3, 12, 8, 15, 0}));
}

TEST_F(NotificationTest, FiveRequestsAreNumberedOneToFiveAgainAfterFocus) {
  for (int day = 1; day <= 5; ++day) {
    AndroidNotificationSender::SendNotification("T", "x", day, 12, 0, 0, std::nullopt, std::nullopt);
  }
  // From 30 December, offset 5 gives 4 January of the next year.
  _now = LocalDateTime{2026, 12, 30, 9, 0, 0};
  NotificationSender::ApplicationFocusChanged(true);
  ASSERT_EQ(Service().Scheduled().size(), 5u);
  // Numbers restart at 1 because focus cancels the old set before sending the requests again.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Service().Scheduled()[i].number, i + 1);
  EXPECT_EQ(Service().Scheduled()[4].fireTime, (LocalDateTime{2027, 1, 4, 12, 0, 0})) << "across the year's end";
  EXPECT_NE(Engine::GameObject::Find(NotificationSender::ObjectName), nullptr);
}

TEST_F(NotificationTest, FocusBeforeAnyRequestDoesNothing) {
  // The channel and the game object come with the first request, so a resend with nothing stored
  // creates neither.
  AndroidNotificationSender::ReSendNotification();
  EXPECT_TRUE(Service().Channels().empty());
  EXPECT_EQ(Engine::GameObject::Find(NotificationSender::ObjectName), nullptr);
}

TEST_F(NotificationTest, AnEarlierRunsNotificationsAreCancelledByTheFirstRequest) {
  {
    // The inner scope ends this service before a new one opens the same file, as a restart would.
    Engine::Services::FileNotifications earlier(_folder / "notifications.json");
    earlier.Schedule({"channel_id", 9, "old", "old", std::nullopt, std::nullopt, LocalDateTime{2026, 1, 1, 1, 1, 1}});
  }
  Engine::Services::PlatformServices::Install(std::static_pointer_cast<Engine::Services::LocalNotifications>(
      std::make_shared<Engine::Services::FileNotifications>(_folder / "notifications.json")));
  // Makes sure the old entry was read from the file; otherwise the cancellation below would prove
  // nothing.
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  AndroidNotificationSender::SendNotification("new", "x", 0, 23, 0, 0, std::nullopt, std::nullopt);
  ASSERT_EQ(Service().Scheduled().size(), 1u);
  EXPECT_EQ(Service().Scheduled()[0].title, "new");
}

}  // namespace
}  // namespace PlovexNS::Testing
