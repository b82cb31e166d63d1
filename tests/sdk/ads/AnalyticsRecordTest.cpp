/*
 * Pins the exact JSON text of analytics records and of the batch body, along with the limit of the
 * queue that holds them. A record takes its log index when it is constructed, from a running
 * sequence shared between records, so the tests read indexes and timestamps back from the records
 * instead of assuming values. The batch test pairs such records with fixed device facts and
 * compares the whole string, so a change in member order or escaping fails it.
 */
#include "platform/services/StandInDeviceFacts.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexLogItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace PlovexNS {
namespace {

// Returns the first member with that name. A missing one yields a marker text, so a string
// comparison fails readably, while std::stoi on it would throw.
std::string Member(const PlovexLogItem& item, const std::string& key) {
  for (const auto& [name, value] : item.data) {
    if (name == key) return value;
  }
  return "(missing)";
}

// The constructor needs a device with a folder, so one named after the process id is used, which
// keeps parallel test processes apart, and then removed. The assignments afterwards overwrite
// device-dependent fields, so the body can be compared as fixed text.
StaticInfo KnownFacts() {
  const auto folder = std::filesystem::temp_directory_path() / ("ads-record-test-" + std::to_string(getpid()));
  StaticInfo info(std::string("noteswipe"), "attr-9", Engine::Services::StandInDeviceFacts({}, folder));
  std::filesystem::remove_all(folder);
  info.pn = "dev.pkg";
  info.appVersion = "1.2.3";
  info.deviceid = "dev-1";
  info.idfa = "ad-1";
  info.android_id = "and-1";
  info.sessionId = "dev-1_1797970000_42";
  return info;
}

TEST(AnalyticsRecordTest, ValueIsTheParameterObjectOrAnEmptyOne) {
  EXPECT_EQ(Member(PlovexLogItem("e"), "value"), "{}");
  EXPECT_EQ(Member(PlovexLogItem("e", PlovexParams{{"k", std::nullopt}}), "value"), "{}");
  // An empty string is a real value and is written out; only nullopt leaves the key out.
  EXPECT_EQ(Member(PlovexLogItem("e", PlovexParams{{"a", ""}, {"b", std::nullopt}, {"c", "x"}}), "value"),
            R"({"a":"","c":"x"})");
  // A repeated key keeps its first place and takes its last value; an absent value changes nothing.
  EXPECT_EQ(Member(PlovexLogItem("e", PlovexParams{{"a", "1"}, {"b", "2"}, {"a", "3"}, {"b", std::nullopt}}), "value"),
            R"({"a":"3","b":"2"})");
  // An absent value does not reserve a place: "a" gets its position from its later real value,
  // after "b".
  EXPECT_EQ(Member(PlovexLogItem("e", PlovexParams{{"a", std::nullopt}, {"b", "2"}, {"a", "1"}}), "value"),
            R"({"b":"2","a":"1"})");
  // Outside printable ASCII everything is escaped, so the body stays ASCII.
  EXPECT_EQ(Member(PlovexLogItem("e", PlovexParams{{"t", "\xc3\xa9\xe4\xb8\xad\"\n"}}), "value"),
            R"({"t":"\u00e9\u4e2d\"\n"})");
}

TEST(AnalyticsRecordTest, BatchBodyByteForByte) {
  std::vector<PlovexLogItem> records;
  records.emplace_back("game_start", PlovexParams{{"model", "desktop"}, {"band", ""}});
  records.emplace_back("heartbeat", PlovexParams{{"passTime", "10"}});
  const std::string ts0 = Member(records[0], "clientTs");
  const std::string i0 = Member(records[0], "logIndex");
  const std::string ts1 = Member(records[1], "clientTs");
  const std::string i1 = Member(records[1], "logIndex");
  EXPECT_EQ(std::stoi(i1), std::stoi(i0) + 1);
  const std::string device =
      R"("gameName":"noteswipe","deviceId":"dev-1","package":"dev.pkg","appVersion":"1.2.3","platform":"android",)"
      R"("idfa":"ad-1","androidId":"and-1","attrid":"attr-9","sessionId":"dev-1_1797970000_42"})";
  // The parameters travel as a JSON text inside a JSON string, which is why their quotes are
  // escaped once more here.
  const std::string expected = R"({"__logs__":[{"value":"{\"model\":\"desktop\",\"band\":\"\"}","ev":"game_start",)"
                               R"("clientTs":")" + ts0 + R"(","logIndex":")" + i0 + R"(",)" + device +
                               R"(,{"value":"{\"passTime\":\"10\"}","ev":"heartbeat","clientTs":")" + ts1 +
                               R"(","logIndex":")" + i1 + R"(",)" + device + "]}";
  EXPECT_EQ(PlovexAnalytics::BuildBody(records, KnownFacts()), expected);
}

TEST(AnalyticsRecordTest, TheThousandAndFirstIsDroppedAndItsIndexConsumed) {
  auto analytics = std::make_shared<PlovexAnalytics>();
  std::int32_t lastIndex = -1;
  for (int i = 0; i < PlovexAnalytics::maxQueueSize; ++i) {
    PlovexLogItem item("e");
    lastIndex = std::stoi(Member(item, "logIndex"));
    ASSERT_TRUE(analytics->AddLog(std::move(item)));
  }
  // Construction alone uses up an index. If the last accepted record got 1000, this one gets 1001
  // although the queue refuses it, and the next gets 1002.
  PlovexLogItem refused("e");
  EXPECT_EQ(std::stoi(Member(refused, "logIndex")), lastIndex + 1);
  EXPECT_FALSE(analytics->AddLog(std::move(refused)));
  EXPECT_EQ(analytics->QueueCount(), 1000u);
  EXPECT_EQ(std::stoi(Member(PlovexLogItem("e"), "logIndex")), lastIndex + 2);
}

}  // namespace
}  // namespace PlovexNS
