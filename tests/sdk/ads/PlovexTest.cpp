#include "platform/engine/Time.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexRdmAnalytics.h"
#include "sdk/redeem/RdmBase.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <algorithm>
#include <string>
#include <vector>


namespace PlovexNS::Testing {
namespace {

class PlovexTest : public AdsFixture {
 protected:
  // Adds the component to a fresh object and keeps a handle in _sdk, so the lambdas and later
  // checks can reach it after the returned reference has been used to set a listener.
  Plovex& StartSdk() {
    Plovex& sdk = Engine::GameObject::Create("Plovex").AddComponent<Plovex>();
    _sdk = Engine::Handle<Plovex>(&sdk);
    return sdk;
  }
  // The "value" texts of an event's records as the log store received them, in order: compared as
  // text, so the order of the parameters counts.
  std::vector<std::string> ValuesOf(const std::string& event) {
    std::vector<std::string> values;
    for (const auto& record : StoredRecords()) {
      if (record["ev"] == event) values.push_back(record["value"].get<std::string>());
    }
    return values;
  }
  std::string ValueOf(const std::string& event) {
    const std::vector<std::string> values = ValuesOf(event);
    // front() on an empty vector is undefined, so an event that never came gives a text that no
    // expected JSON can equal and that reads clearly in the failure message.
    return values.empty() ? std::string("(none)") : values.front();
  }
  bool Stored(const std::string& event) {
    // The list is kept in a local so that begin, end and the found position all belong to the same
    // vector.
    const auto events = StoredEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  Engine::Handle<Plovex> _sdk;
};

TEST_F(PlovexTest, StartUpSendsGameStartAttrOnHeartbeatAndAdLoads) {
  WriteConfig(DefaultConfig(true));
  StartLogStore();
  Plovex& sdk = StartSdk();
  std::optional<AttributionInfo> attribution;
  // Set before any frame is driven by the test, so the result cannot arrive ahead of the listener.
  // It writes to a local, which has to outlive the RunUntil below.
  sdk.SetAttributionInfoListener([&](const AttributionInfo& info) { attribution = info; });
  ASSERT_TRUE(RunUntil([&] { return Stored("game_start") && Stored("attr_on") && Stored("ad_load"); }));
  EXPECT_TRUE(_sdk->HasInit());
  EXPECT_TRUE(PlovexBase::IsDebug());
  EXPECT_TRUE(RdmNS::RdmBase::IsDebug()) << "the ads debug switch gates the redeem log too";
  ASSERT_TRUE(attribution.has_value());
  EXPECT_EQ(attribution->network, "Organic");
  // "band" is never filled, so it is left out.
  EXPECT_EQ(ValueOf("game_start"),
            R"({"model":"desktop","version":"v0.3.2","debug":"True",)"
            R"("attr_name":"standin-attr","attr_version":"attr-v1.0","ad_mediation_type":"standin",)"
            R"("ad_mediation_version":"g1_standin_20261222","channel":"dev","adtag":"tag1"})");
  // Not part of the wait above, so the first heartbeat must have arrived by the time the other
  // three events did.
  EXPECT_TRUE(Stored("heartbeat"));
  const auto records = StoredRecords();
  // The game name and install id sit on the record itself, beside "ev" and "value", not among the
  // event's parameters.
  EXPECT_EQ(records[0]["gameName"], "noteswipe");
  EXPECT_EQ(records[0]["attrid"], _device->AttributionInstallId());
  EXPECT_TRUE(Engine::Log::RecentContains("init sdk with v0.3.2 attr-v1.0 standin g1_standin_20261222"));
  EXPECT_TRUE(PlovexAd::instance().HasReward());
}

TEST_F(PlovexTest, ChnSendsToTheAlternativeHost) {
  std::string config = DefaultConfig(false);
  // 11 is the length of "chn":false with its quotes: 5 + 1 + 5. If DefaultConfig spelled the
  // member differently, find would give npos and replace would throw, so the test cannot go on
  // with chn still off.
  config.replace(config.find("\"chn\":false"), 11, "\"chn\":true");
  WriteConfig(config);
  StartLogStore();
  // Nothing listens on port 1: only the alternative host can take the records.
  PlovexAnalytics::instance().Configure(PlovexSettings{"http://127.0.0.1:1", _logStore->BaseUrl()});
  StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Stored("game_start"); }));
  EXPECT_TRUE(Engine::Log::RecentContains("set to upload log to chn"));
  EXPECT_EQ(PlovexAnalytics::instance().PostUrl(), _logStore->TrackUrl());
}

TEST_F(PlovexTest, RedeemEventsGoThroughTheAdsAnalytics) {
  WriteConfig(DefaultConfig(false));
  StartLogStore();
  StartSdk();
  // Logged straight after the component is added, with no wait for start-up, and it still has to
  // reach the store. The empty reason is kept as "" and not dropped.
  PlovexRdmAnalytics().Log("rdm_status", {{"status", "RDM_OPEN"}, {"reason", ""}});
  ASSERT_TRUE(RunUntil([&] { return Stored("rdm_status"); }));
  EXPECT_EQ(ValueOf("rdm_status"), R"({"status":"RDM_OPEN","reason":""})");
}

TEST_F(PlovexTest, AdEventsCarryTheirParametersInOrder) {
  WriteConfig(DefaultConfig(false));
  StartLogStore();
  // Has to be set before the SDK starts, because start-up asks for the loads.
  _ads->FailNextLoads(1, 500);  // the first load asked, the rewarded video's
  // The video stays up until FinishShow, which leaves time for the click to be reported.
  _ads->SetAutoFinish(false);
  StartSdk();
  // The first rewarded load failed, so HasReward turns true only if the adapter asked again by
  // itself.
  ASSERT_TRUE(RunUntil([&] { return PlovexAd::instance().HasReward() && PlovexAd::instance().HasInterstitial(); }));
  PlovexAd::instance().ShowReward("wheel");
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value(); }));
  ASSERT_TRUE(_ads->ClickShow());
  ASSERT_TRUE(RunUntil([&] { return Stored("ad_click"); }));
  _ads->FinishShow();
  // Waits for the video to leave the screen before the interstitial is asked for, which also fixes
  // the order of the two ad_show records compared below.
  ASSERT_TRUE(RunUntil([&] { return !_ads->ActiveShow().has_value() && PlovexAd::instance().HasInterstitial(); }));
  PlovexAd::instance().ShowInterstitial("wheel");
  ASSERT_TRUE(RunUntil([&] { return ValuesOf("ad_show").size() == 2; }));

  const std::string medium = R"("mediationType":"standin",)";
  const auto loaded = [&](const char* unit, const char* kind) {
    return "{" + medium + R"("unitId":")" + unit + R"(","adtype":")" + kind + R"("})";
  };
  // The code is the 500 given to FailNextLoads, sent as text. Exactly one failure is expected, so
  // a second failed load would break the comparison.
  const std::string failed = "{" + medium + R"("unitId":"reward-unit","adtype":"reward","code":"500","message":""})";
  EXPECT_EQ(ValuesOf("ad_load_fail"), std::vector<std::string>{failed});
  const std::vector<std::string> loads = ValuesOf("ad_load");
  // The three units may load in any order, and a unit may load again after a show, so each text is
  // searched for and the list is not compared as a whole.
  for (const std::string& expected : {loaded("reward-unit", "reward"), loaded("inter-unit", "interstitial"),
                                      loaded("banner-unit", "banner")}) {
    EXPECT_NE(std::find(loads.begin(), loads.end(), expected), loads.end()) << expected;
  }
  // Shows and clicks: the callback info first (the network, the ad source, an empty placement).
  const auto shown = [&](const char* unit, const char* kind) {
    return std::string(R"({"network_firm_id":"standin","adsource_id":")") + unit +
           R"(","network_placement_id":"",)" + medium + R"("unitId":")" + unit + R"(","adtype":")" + kind + R"("})";
  };
  EXPECT_EQ(ValuesOf("ad_show"),
            (std::vector<std::string>{shown("reward-unit", "reward"), shown("inter-unit", "interstitial")}));
  EXPECT_EQ(ValuesOf("ad_click"), std::vector<std::string>{shown("reward-unit", "reward")});
}

TEST_F(PlovexTest, IdentifiersStayOutOfTheEngineLogWithoutDebug) {
  WriteConfig(DefaultConfig(false));
  StartLogStore();
  StartSdk().SetAttributionInfoListener([](const AttributionInfo&) {});
  ASSERT_TRUE(RunUntil([&] { return Stored("game_start") && Stored("attr_on"); }));
  for (const auto& entry : Engine::Log::Recent()) {
    // An empty id would be found at position 0 of any text, so the check also fails when one of
    // these has no value.
    for (const std::string& id : {_device->DeviceId(), _device->AdvertisingId(), _device->AndroidId(),
                                  _device->AttributionInstallId()}) {
      EXPECT_EQ(entry.text.find(id), std::string::npos) << entry.text;
    }
  }
}

TEST_F(PlovexTest, ASecondComponentDestroysItsObject) {
  WriteConfig(DefaultConfig(false));
  Plovex& first = StartSdk();
  Engine::GameObject::Create("Plovex2").AddComponent<Plovex>();
  // No frame has run since AddComponent, so the second object must be gone by the time that call
  // returns. For the same reason its result is not kept.
  EXPECT_EQ(Engine::GameObject::Find("Plovex2"), nullptr);
  EXPECT_EQ(Plovex::instance(), &first);
  EXPECT_TRUE(first.GetGameObject().IsKeptAcrossLoads());
}

TEST_F(PlovexTest, AnEmptyFileLeavesTheSdkIdle) {
  WriteConfig("");
  StartSdk();
  // There is no event to wait for when nothing should happen, so a fixed number of frames gives a
  // wrong start the time to show itself.
  RunFrames(50);
  EXPECT_TRUE(Engine::Log::RecentContains("Plovex fail to read config file"));
  EXPECT_TRUE(Engine::Log::RecentContains("Plovex fail to get any config from file or code"));
  EXPECT_FALSE(_sdk->HasInit());
  EXPECT_FALSE(_sdk->GetStaticInfo().has_value());
  EXPECT_FALSE(_ads->IsInitialized());
  EXPECT_FALSE(Plovex::config().has_value());
}

TEST_F(PlovexTest, AMissingFileLeavesTheSdkIdleToo) {
  StartSdk();
  RunFrames(5);
  EXPECT_TRUE(Engine::Log::RecentContains("Plovex fail to read config file"));
  EXPECT_FALSE(_sdk->HasInit());
}

TEST_F(PlovexTest, SessionIdIsDeviceIdSecondsAndANumberBelowAHundred) {
  WriteConfig(DefaultConfig(false));
  StartSdk();
  ASSERT_TRUE(RunUntil([&] { return _sdk->HasInit(); }));
  const StaticInfo& info = *_sdk->GetStaticInfo();
  const std::string& id = info.sessionId;
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  };
  // Split from the right, because the device id may hold underscores itself. With
  // "a_b_1700000000_42", last is 14 and middle is 3, which gives "a_b", then 14 - 3 - 1 = 10
  // characters of seconds, then "42".
  const std::size_t last = id.rfind('_');
  ASSERT_NE(last, std::string::npos) << id;
  const std::size_t middle = id.rfind('_', last - 1);
  ASSERT_NE(middle, std::string::npos) << id;
  EXPECT_EQ(id.substr(0, middle), _device->DeviceId());
  const std::string seconds = id.substr(middle + 1, last - middle - 1);
  const std::string number = id.substr(last + 1);
  EXPECT_TRUE(digits(seconds) && seconds.size() == 10) << id;
  // No padding is asked for: both "7" and "42" pass, while "100" does not.
  EXPECT_TRUE(digits(number) && number.size() <= 2) << id;
  EXPECT_EQ(info.platform, "android");
  EXPECT_EQ(info.network, "wifi");
  EXPECT_EQ(info.pn, "dev.noteswipe.game");
}

}  // namespace
}  // namespace PlovexNS::Testing
