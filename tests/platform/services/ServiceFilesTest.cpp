/*
 * Checks the services that keep their state in small JSON files, and the parsing of attribution
 * data. Each file test works in a folder of its own and opens a second object on the same file to
 * prove that the data came from disk. Content that cannot be used is moved to a ".damaged" file
 * beside the original, and the service goes on with fresh state. Conversion data is read as an
 * ordered list of key and optional text, so the tests address its entries by index.
 */
#include "platform/log/Log.h"
#include "platform/services/AttributionService.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/StandInAttribution.h"
#include "platform/services/StandInDeviceFacts.h"
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace Engine::Services {
namespace {

class ServiceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps runs that share the temp directory from meeting in one folder.
    _folder = std::filesystem::temp_directory_path() / ("services-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(_folder);
    Log::SetStderr(false);
    // The recent log is shared by the whole process; clearing it makes sure a match comes from
    // this test.
    Log::ClearRecent();
  }
  void TearDown() override {
    Log::SetStderr(true);
    std::filesystem::remove_all(_folder);
  }
  std::filesystem::path _folder;
};

// The day is a day of March 2026 and the title comes from the number: Reminder(2, 12) is logged as
// "#2 on channel_id at 2026-03-12 08:15:00: Title 2 / Come back".
ScheduledNotification Reminder(int number, int day) {
  return ScheduledNotification{"channel_id", number, "Title " + std::to_string(number), "Come back", std::nullopt,
                               "large", LocalDateTime{2026, 3, day, 8, 15, 0}};
}

TEST_F(ServiceFilesTest, NotificationsAreKeptInTheFileAndCancelRemovesThem) {
  const auto file = _folder / "notifications.json";
  {
    FileNotifications notifications(file);
    notifications.RegisterChannel(NotificationChannel{"channel_id", "Default Channel", "Generic notifications", 4});
    notifications.Schedule(Reminder(1, 11));
    notifications.Schedule(Reminder(2, 12));
  }
  EXPECT_TRUE(Log::RecentContains("#2 on channel_id at 2026-03-12 08:15:00: Title 2 / Come back"));
  FileNotifications reread(file);
  ASSERT_EQ(reread.Scheduled().size(), 2u);
  EXPECT_EQ(reread.Scheduled()[1], Reminder(2, 12));
  ASSERT_EQ(reread.Channels().size(), 1u);
  EXPECT_EQ(reread.Channels()[0].importance, 4);
  reread.CancelAll();
  // A third object reads the file, which shows that CancelAll changed the file and not just the
  // list held by reread.
  EXPECT_TRUE(FileNotifications(file).Scheduled().empty());
}

TEST_F(ServiceFilesTest, DamagedFilesAreKeptAsideNotSilentlyReset) {
  const auto notes = _folder / "notifications.json";
  // Cut off in the middle of an array, so it is not valid JSON at all.
  ASSERT_TRUE(AtomicFile::Write(notes, "{\"scheduled\": [1,"));
  FileNotifications notifications(notes);
  EXPECT_TRUE(notifications.Scheduled().empty());
  EXPECT_TRUE(std::filesystem::exists(_folder / "notifications.json.damaged"));

  const auto ids = _folder / StandInDeviceFacts::IdsFileName;
  // Valid JSON, but the identifier is a number instead of text. That counts as damaged too, and
  // the original bytes must survive in the file set aside.
  ASSERT_TRUE(AtomicFile::Write(ids, "{\"deviceId\": 5}"));
  StandInDeviceFacts device({}, _folder);
  EXPECT_FALSE(device.DeviceId().empty());
  EXPECT_EQ(*AtomicFile::Read(_folder / "device-ids.json.damaged").bytes, "{\"deviceId\": 5}");
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "device-ids.json does not read"));
}

TEST_F(ServiceFilesTest, DeviceIdentifiersAreMadeOnceAndKept) {
  StandInDeviceFacts first({}, _folder);
  // Made from the same folder, so it must read the identifiers the first object stored instead of
  // making new ones.
  StandInDeviceFacts second({}, _folder);
  EXPECT_EQ(first.DeviceId(), second.DeviceId());
  EXPECT_EQ(first.AdvertisingId(), second.AdvertisingId());
  EXPECT_EQ(first.AndroidId(), second.AndroidId());
  EXPECT_EQ(first.AttributionInstallId(), second.AttributionInstallId());
  EXPECT_NE(first.DeviceId(), first.AdvertisingId());
  // The length of a UUID in text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.DeviceId().size(), 36u);
  // The identifier must not show up in the log, not even in the messages about creating it.
  for (const auto& entry : Log::Recent()) EXPECT_EQ(entry.text.find(first.DeviceId()), std::string::npos);
}

TEST(ConversionTest, OrganicByDefaultNonOrganicWithNetwork) {
  const ConversionData organic = AttributionService::ParseConversionData(StandInAttributionOptions{}.ConversionText());
  ASSERT_FALSE(organic.empty());
  EXPECT_EQ(organic[0], (std::pair<std::string, std::optional<std::string>>{"af_status", "Organic"}));

  StandInAttributionOptions paid;
  paid.network = "net";
  paid.campaign = "spring";
  const ConversionData data = AttributionService::ParseConversionData(paid.ConversionText());
  EXPECT_EQ(data[0].second, "Non-organic");
  EXPECT_EQ(data[1], (std::pair<std::string, std::optional<std::string>>{"media_source", "net"}));
  EXPECT_EQ(data[2], (std::pair<std::string, std::optional<std::string>>{"campaign", "spring"}));
  // Optional entries are left out rather than written empty, so the following key moves up to
  // index 3.
  EXPECT_EQ(data[3].first, "is_first_launch") << "no ad group set, so no af_siteId";
}

TEST(ConversionTest, ReadsNullsNumbersAndRefusesNonObjects) {
  const ConversionData data = AttributionService::ParseConversionData(R"({"a":null,"b":3,"c":"x"})");
  ASSERT_EQ(data.size(), 3u);
  // A null keeps its key and has no value, which differs from a missing key; the number 3 arrives
  // as the text "3".
  EXPECT_FALSE(data[0].second.has_value());
  EXPECT_EQ(data[1].second, "3");
  EXPECT_TRUE(AttributionService::ParseConversionData("[1]").empty());
  EXPECT_TRUE(AttributionService::ParseConversionData("not json").empty());
}

}  // namespace
}  // namespace Engine::Services
