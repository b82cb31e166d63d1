// A timeout setting of 0 or below once meant no timeout at all: against a server that never
// answers in time the module's request must still end, after the default timeout.
#include "tests/platform/net/LoopbackServer.h"
#include "tests/sdk/redeem/RdmSdkFixture.h"

#include "platform/settings/Settings.h"
#include "sdk/redeem/RdmSettings.h"

namespace RdmNS {
namespace {

using Testing::CountLines;

class RdmSlowServerTest : public Testing::RdmSdkFixture {};

TEST_F(RdmSlowServerTest, ANegativeTimeSettingTimesOutWithTheDefault) {
  Engine::Net::Testing::LoopbackServer server;
  // Answers only when released, or after 20 s: well past the default of 5 s.
  server.Server().Get("/timestamp", [&server](const httplib::Request&, httplib::Response& res) {
    server.Hold();
    res.set_content(R"({"timestamp":1700000000123})", "application/json");
  });
  server.Start();

  Engine::Settings settings;
  RdmSettings::Register(settings);
  ASSERT_TRUE(settings.ApplyAssignment("redeem.url=" + server.Url("")));
  ASSERT_TRUE(settings.ApplyAssignment("redeem.get_timeout=-5"));
  Engine::Log::ClearRecent();
  RdmSettings configured = RdmSettings::FromSettings(settings);
  configured.dataFolder = _dataFolder;
  EXPECT_TRUE(Engine::Log::RecentContains(
      Engine::LogLevel::Warning,
      "setting redeem.get_timeout: \"-5\" from --set is outside the range 0.1 to 600; using the default \"5\""));
  RdmSdk::Configure(configured);

  StartApp();  // the start asks the service's time
  ASSERT_TRUE(RunUntil(
      [] { return CountLines("rdm:cal timestamp error") > 0 || CountLines("rdm:call timestamp succes") > 0; },
      std::chrono::seconds(40)));
  EXPECT_EQ(CountLines("rdm:cal timestamp error 0 "), 1u) << "no answer arrived: a transfer error";
  EXPECT_TRUE(Engine::Log::RecentContains("timed out")) << "ended by the timeout, not by the server";
  EXPECT_EQ(CountLines("rdm:call timestamp succes"), 0u);
  EndApp();
}

}  // namespace
}  // namespace RdmNS
