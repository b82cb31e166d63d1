/*
 * Checks how an attribution result becomes a stored AttributionInfo, one listener call and one
 * "attr_on" analytics record. Most tests feed conversion data straight into the helper's Callback,
 * while the last starts the layer and waits for the result to arrive. Records only queue up until
 * Flush sends them to the log store, so it has to come after the results a test wants to see
 * there.
 */
#include "platform/services/PlatformServices.h"
#include "sdk/ads/AttributionHelper.h"
#include "sdk/ads/AttributionSdkHelper.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace PlovexNS::Testing {
namespace {

using Engine::Services::ConversionData;

class AttributionTest : public AdsFixture {
 protected:
  AttributionHelper& Helper() { return AttributionHelper::GetInstance(); }
  // The "attr_on" records as the log store received them, read keeping the parameters' order.
  std::vector<nlohmann::ordered_json> AttrOnValues() {
    std::vector<nlohmann::ordered_json> values;
    for (const auto& record : StoredRecords()) {
      // The parameters are a JSON text held in a string, so the value needs a second parse.
      if (record["ev"] == "attr_on") values.push_back(nlohmann::ordered_json::parse(record["value"].get<std::string>()));
    }
    return values;
  }
  // A failed ASSERT here leaves only this helper, not the calling test, so the tests check the
  // number of records themselves afterwards.
  void Flush() {
    StartLogStore();
    PlovexAnalytics::instance().SetStaticInfo(StaticInfo(std::string("g"), "a", *_device));
    Host().onUpdate = [this] { PlovexAnalytics::instance().UpdateSend(Host().Self()); };
    // The count is taken before the wait starts, because sending empties the queue and a later
    // reading would no longer give the number to expect.
    const auto queued = PlovexAnalytics::instance().QueueCount();
    ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() == static_cast<std::int64_t>(queued); }));
  }
};

TEST_F(AttributionTest, HandedOverOnceWithListenersBeforeAndAfterTheResult) {
  std::vector<std::string> calls;
  Helper().SetAttributionInfoListener([&](const AttributionInfo& info) { calls.push_back("first " + *info.network); });
  Helper().SetAttributionInfoListener([&](const AttributionInfo& info) { calls.push_back("second " + *info.network); });
  EXPECT_TRUE(calls.empty());
  Helper().Callback(ConversionData{{"af_status", "Organic"}});
  EXPECT_EQ(calls, std::vector<std::string>{"second Organic"}) << "the later listener replaced the earlier";
  Helper().SetAttributionInfoListener([&](const AttributionInfo&) { calls.push_back("third"); });
  // Neither the new listener nor the second result causes another call: the handover already
  // happened with "Organic". Only the stored info changes.
  Helper().Callback(ConversionData{{"af_status", "Non-organic"}, {"media_source", "net"}});
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(Helper().GetAttributionInfo()->network, "net") << "a later result replaces the record";
  Flush();
  // Two results came in, yet one record was queued, so the analytics side is also limited to the
  // first handover.
  EXPECT_EQ(AttrOnValues().size(), 1u);
}

TEST_F(AttributionTest, ListenerInstalledAfterTheResultRunsAtOnce) {
  // Data without af_status must not use up the single handover; the valid result below still
  // reaches the listener and makes the only record.
  Helper().Callback(ConversionData{{"campaign", "c"}});
  EXPECT_FALSE(Helper().GetAttributionInfo().has_value()) << "no af_status: ignored";
  Helper().Callback(ConversionData{{"af_status", "Non-organic"}, {"media_source", "net"}, {"campaign", "spring"}});
  std::optional<AttributionInfo> got;
  // The setter calls the listener before it returns, so the check below needs no frames in
  // between.
  Helper().SetAttributionInfoListener([&](const AttributionInfo& info) { got = info; });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->network, "net");
  EXPECT_EQ(got->campaign, "spring");
  // Fields missing from the conversion data stay nullopt and are therefore left out of the
  // record's JSON, unlike empty strings.
  EXPECT_FALSE(got->adgroup.has_value());
  EXPECT_FALSE(got->createive.has_value());
  Flush();
  const auto values = AttrOnValues();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].dump(), R"({"attr_name":"standin-attr","attr_version":"attr-v1.0","attr_id":")" +
                                  _device->AttributionInstallId() + R"(","network":"net","campaign":"spring"})");
}

TEST_F(AttributionTest, OrganicCarriesThreeEmptyParameters) {
  Helper().SetAttributionInfoListener([](const AttributionInfo&) {});
  // For an organic result the given media_source is not used: the network becomes "Organic", and
  // campaign, adgroup and createive are set to empty strings, so all three appear in the record.
  Helper().Callback(ConversionData{{"af_status", "Organic"}, {"media_source", "ignored"}});
  EXPECT_EQ(Helper().GetAttributionInfo()->campaign, "");
  Flush();
  const auto values = AttrOnValues();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].dump(), R"({"attr_name":"standin-attr","attr_version":"attr-v1.0","attr_id":")" +
                                  _device->AttributionInstallId() +
                                  R"(","network":"Organic","campaign":"","adgroup":"","createive":""})");
}

TEST_F(AttributionTest, StartedLayerGetsTheStandInsResultThroughItsListenerComponent) {
  TestHost& host = Host();
  PlovexConfig config;
  Helper().Init(host.Self(), config);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "no attribution key is set"));
  EXPECT_TRUE(Engine::Log::RecentContains("add InternalObject auto"));
  std::optional<AttributionInfo> got;
  // Installing the listener after Init cannot miss the result: one that is already there is handed
  // over at once, and a later one is delivered when it comes.
  Helper().SetAttributionInfoListener([&](const AttributionInfo& info) { got = info; });
  ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->network, "Organic");
  EXPECT_NE(host.GetGameObject().FindChild("InternalObject"), nullptr);
}

}  // namespace
}  // namespace PlovexNS::Testing
