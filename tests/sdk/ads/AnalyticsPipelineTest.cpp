/*
 * Tests how queued analytics records leave the game: UpdateSend, called every frame by the host
 * component, takes them in batches, paces and repeats them on scaled time, and drops a batch after
 * three failures. Results are read from the log store's file and from recent log lines, which
 * CountLines matches by substring. Most tests drive a pipeline object of their own, while the
 * heartbeat test uses the process-wide one. Faults set on the store make a given number of
 * requests fail before it answers normally.
 */
#include "platform/engine/Time.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexHeartbeat.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace PlovexNS::Testing {
namespace {

class AnalyticsPipelineTest : public AdsFixture {
 protected:
  void SetUp() override {
    // The base goes first: the host needs its world, and the static info its device.
    AdsFixture::SetUp();
    PlovexBase::SetDebug(true);
    _analytics = std::make_shared<PlovexAnalytics>();
    Host().onUpdate = [this] { _analytics->UpdateSend(Host().Self()); };
    _analytics->SetStaticInfo(StaticInfo(std::string("noteswipe"), "attr-1", *_device));
  }
  void UseLogStore() {
    StartLogStore();
    _analytics->Configure(PlovexSettings{_logStore->BaseUrl(), ""});
  }
  // Names start at e0 on every call, so two calls queue records with the same names.
  void Queue(int count) {
    for (int i = 0; i < count; ++i) _analytics->AddLog(PlovexLogItem("e" + std::to_string(i)));
  }
  std::shared_ptr<PlovexAnalytics> _analytics;
};

TEST_F(AnalyticsPipelineTest, TwoHundredFiftyGoAsHundredHundredFiftyEachRightAfterTheLast) {
  UseLogStore();
  // At the default step of 0.1 s, two further batches one frame apart would already end at 3.2 s;
  // the finer step makes the bound below meaningful.
  _frameDelta = 0.01f;
  Queue(250);
  // Both conditions are needed: the store can hold all 250 records before the game has handled the
  // last answer and logged its success.
  ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() == 250 && CountLines("ss:send log success") == 3; }));
  // The first check at 3 s sent the first batch; each of the others went out the frame after
  // the one before ended, with no 5-second pause.
  EXPECT_LT(Engine::Time::ScaledTime(), 3.2);
  EXPECT_GE(Engine::Time::ScaledTime(), 3.0);
  const auto records = StoredRecords();
  ASSERT_EQ(records.size(), 250u);
  // Batches go one after another here, so the file keeps the queue's order.
  for (int i = 0; i < 250; ++i) EXPECT_EQ(records[i]["ev"], "e" + std::to_string(i));
  EXPECT_EQ(records[0]["deviceId"], _device->DeviceId());
  EXPECT_FALSE(records[0].contains("uid"));
  EXPECT_FALSE(records[0].contains("idfv"));
  // The debug line of a batch names its events and size, never the identifiers it carries.
  EXPECT_EQ(CountLines("ss:" + _logStore->TrackUrl() + " "), 3u);
  // The second batch starts at e100, so this line can match the first one only.
  EXPECT_EQ(CountLines("ss:" + _logStore->TrackUrl() + " 100 records [e0,e1,e2,"), 1u);
  EXPECT_EQ(CountLines("ss:" + _logStore->TrackUrl() + " 50 records [e200,e201,"), 1u);
  EXPECT_EQ(CountLines(",e249] "), 1u);
  for (const std::string& id : {_device->DeviceId(), _device->AdvertisingId(), _device->AndroidId(), std::string("attr-1")}) {
    EXPECT_EQ(CountLines(id), 0u) << id;
  }
  EXPECT_EQ(CountLines("ss:send log success"), 3u);
}

TEST_F(AnalyticsPipelineTest, HeadersAndBodyAsSentOnTheWire) {
  httplib::Server server;
  // The handler runs on the server's thread while the test polls the body from its own.
  std::mutex mutex;
  httplib::Headers headers;
  std::string body;
  server.Post("/logstores/sdklog/track", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    headers = req.headers;
    body = req.body;
    res.status = 200;
  });
  // Binding first makes the port known before the address is configured.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  _analytics->Configure(PlovexSettings{"http://127.0.0.1:" + std::to_string(port), ""});
  _analytics->AddLog(PlovexLogItem("e\xc3\xa9", PlovexParams{{"k", "\xe4\xb8\xad"}}));
  // The outcome is kept and asserted only after the join. An ASSERT here would return with the
  // thread still joinable, and destroying such a thread terminates the process.
  const bool sent = RunUntil([&] {
    std::lock_guard lock(mutex);
    return !body.empty();
  });
  _world.reset();  // the client's idle connection first, so the server stops at once
  server.stop();
  thread.join();
  ASSERT_TRUE(sent);
  EXPECT_EQ(headers.find("x-log-apiversion")->second, "0.6.0");
  EXPECT_EQ(headers.find("x-log-bodyrawsize")->second, std::to_string(body.size()));
  EXPECT_EQ(headers.find("Content-Type")->second, "application/json;charset=utf-8");
  EXPECT_EQ(body.find("\"ev\":\"e\\u00e9\""), body.find("\"ev\""));
  EXPECT_NE(body.find(R"("value":"{\"k\":\"\\u4e2d\"}")"), std::string::npos) << body;
  // The unsigned type matters: as a signed char, a byte of 0x80 or more would be negative and pass
  // the check.
  for (unsigned char c : body) EXPECT_LT(c, 0x80);
}

TEST_F(AnalyticsPipelineTest, TwoFailedAttemptsThenDeliveredByTheThirdFiveSecondsApart) {
  UseLogStore();
  // The first two requests get status 500 and the third is stored: attempts at about 3, 8 and 13
  // s, hence the bounds of 13 and 14.
  _logStore->Faults().Set("/logstores/sdklog/track", Services::Fault{.status = 500, .times = 2});
  Queue(1);
  ASSERT_TRUE(RunUntil([&] { return CountLines("ss:send log success") == 1; }));
  EXPECT_EQ(_logStore->RecordCount(), 1);
  // First attempt at 3 s, repeats 5 s after each failure.
  EXPECT_GE(Engine::Time::ScaledTime(), 13.0);
  EXPECT_LT(Engine::Time::ScaledTime(), 14.0);
  EXPECT_EQ(CountLines("fx: http request failed"), 2u);
  EXPECT_EQ(CountLines("ss:send log fail"), 0u);
  EXPECT_EQ(CountLines("ss:send log success"), 1u);
}

TEST_F(AnalyticsPipelineTest, RedirectsAreFailedAttemptsAndTheBatchIsKeptForTheNext) {
  UseLogStore();
  for (const int status : {301, 302, 307}) {
    SCOPED_TRACE(status);
    // Each round counts log lines from zero, but the store keeps the records of earlier rounds, so
    // its count is compared with the one taken before.
    Engine::Log::ClearRecent();
    const int storedBefore = _logStore->RecordCount();
    _logStore->Faults().Set("/logstores/sdklog/track", Services::Fault{.status = status, .times = 2});
    Queue(1);
    ASSERT_TRUE(RunUntil([&] { return CountLines("ss:send log success") == 1; }));
    EXPECT_EQ(_logStore->RecordCount(), storedBefore + 1);
    EXPECT_EQ(CountLines("fx: http request failed"), 2u);
    // The redirect's own status is logged for both attempts, which shows that it was not followed.
    EXPECT_EQ(CountLines("fx:HTTP status " + std::to_string(status)), 2u);
    EXPECT_EQ(CountLines("ss:send log fail"), 0u);
  }
}

TEST_F(AnalyticsPipelineTest, ABatchFailingThreeTimesIsDroppedAndTheNextGoesOn) {
  UseLogStore();
  // The three faults are used up by the three attempts of the first batch, so the later record
  // meets a working store.
  _logStore->Faults().Set("/logstores/sdklog/track", Services::Fault{.status = 503, .times = 3});
  Queue(2);
  ASSERT_TRUE(RunUntil([&] { return CountLines("ss:send log fail") == 1; }));
  EXPECT_EQ(CountLines("fx: http request failed"), 3u);
  _analytics->AddLog(PlovexLogItem("later"));
  ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() == 1; }));
  // Both e0 and e1 were in the dropped batch and never reach the file.
  EXPECT_EQ(StoredEvents(), std::vector<std::string>{"later"});
  EXPECT_EQ(_analytics->QueueCount(), 0u);
}

TEST_F(AnalyticsPipelineTest, PacingStandsStillAtTimeScaleZero) {
  UseLogStore();
  Queue(1);
  Engine::Time::SetTimeScale(0);
  RunFrames(200);  // 20 s of unscaled time
  EXPECT_EQ(_logStore->RecordCount(), 0);
  // No scaled time has passed, so the wait before the first check is still whole. The checks up to
  // here are EXPECTs, so a failure does not skip putting the time scale back.
  EXPECT_FLOAT_EQ(_analytics->SendCoolDown(), 3.0f);
  Engine::Time::SetTimeScale(1);
  ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() == 1; }));
}

TEST_F(AnalyticsPipelineTest, NothingGoesWhileUnreachableAndTheCheckRepeats) {
  UseLogStore();
  _device->SetReachability(Engine::Services::Reachability::NotReachable);
  Queue(3);
  // 100 frames are 10 s, enough for the first check at 3 s and a repeat 5 s later, both of which
  // must send nothing.
  RunFrames(100);
  EXPECT_EQ(_logStore->RecordCount(), 0);
  _device->SetReachability(Engine::Services::Reachability::CarrierNetwork);
  ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() == 3; }));
}

TEST_F(AnalyticsPipelineTest, HeartbeatGapsGrowToThreeHundredOnScaledTime) {
  // Heartbeats go through Plovex::Log to the process pipeline.
  StartLogStore();
  PlovexAnalytics::instance().SetStaticInfo(StaticInfo(std::string("noteswipe"), "attr-1", *_device));
  // Replaces the update set in SetUp, so the process-wide pipeline is driven instead of the test's
  // own.
  Host().onUpdate = [this] { PlovexAnalytics::instance().UpdateSend(Host().Self()); };
  PlovexHeartbeat::instance().StartToSend(Host().Self());
  // A binary-exact step, so the whole seconds truncate exactly; a pause at time scale 0 midway
  // must not count.
  for (int i = 0; i < 400; ++i) _world->RunFrame(0.0625f);
  Engine::Time::SetTimeScale(0);
  // The 400 frames before this reach 25 s, between the beats at 10 and 30. These would add another
  // 25 s if paused time counted, and the later beats would shift.
  for (int i = 0; i < 400; ++i) _world->RunFrame(0.0625f);
  Engine::Time::SetTimeScale(1);
  while (Engine::Time::ScaledTime() < 1231.0) _world->RunFrame(0.0625f);
  ASSERT_TRUE(RunUntil([&] { return _logStore->RecordCount() >= 9; }));
  // Batches may overlap in flight, so the file is in arrival order: sort by index.
  auto records = StoredRecords();
  // Indexes are strings and are compared as numbers, since as text "10" would sort before "9".
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return std::stoi(a["logIndex"].template get<std::string>()) < std::stoi(b["logIndex"].template get<std::string>());
  });
  std::vector<std::string> passTimes;
  for (const auto& record : records) {
    ASSERT_EQ(record["ev"], "heartbeat");
    // The value field holds JSON as text, so it is parsed a second time.
    passTimes.push_back(nlohmann::json::parse(record["value"].get<std::string>())["passTime"]);
  }
  // The gaps are 10, 20, 40, 80, 160, 320, 300 and 300 s: they double up to 320 and then stay at
  // 300.
  EXPECT_EQ(passTimes, (std::vector<std::string>{"0", "10", "30", "70", "150", "310", "630", "930", "1230"}));
}

}  // namespace
}  // namespace PlovexNS::Testing
