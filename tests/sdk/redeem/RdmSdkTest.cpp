/*
 * Takes the redeem module through whole starts and checks the status, callbacks, log lines,
 * recorded events and cache file that come out. A start test points the module at a service, a
 * scripted server or a closed port, starts the app and calls Init; the request then moves on only
 * as frames are run, which is why results are awaited with RunUntil or InitAndWait. Tests with two
 * starts rely on the cache file outliving the first app, and clear the recent log where they count
 * lines of the second start alone.
 */
#include "tests/sdk/redeem/RdmSdkFixture.h"

#include "sdk/json/Json.h"
#include "platform/engine/ComponentRegistry.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmRegistration.h"
#include "tests/sdk/redeem/ScriptedServer.h"

#include <fstream>
#include <sstream>

namespace RdmNS {
namespace {

using Testing::CountLines;
using Testing::RdmSdkFixture;

// Reads in binary so that two reads can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error, so callers notice it through the parse or comparison that
// follows.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the first value stored under the name. An absent name gives a visible marker, so the
// expectation fails with readable text.
std::string Param(const RdmLogParams& params, const std::string& name) {
  for (const auto& [key, value] : params) {
    if (key == name) return value;
  }
  return "(missing)";
}

using RdmSdkTest = RdmSdkFixture;

TEST_F(RdmSdkTest, LoadsTheConfigurationOpensAndCachesIt) {
  StartService();
  StartApp();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::NOT_INIT);
  RdmApi::Init(DefaultInfo(), [this](const RdmConfig& config) { ++_successCalls, _openedWith = config; },
               [this](const std::string& msg) { _failMessages.push_back(msg); });
  // No frame has run since Init, so the request is still pending here. A show asked for in this
  // state is refused with a reason and a value of 0.
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::INITING);
  const CanShowResult early = RdmApi::ShowCollectWithEvent("USD", "FreePP");
  EXPECT_FALSE(early.canShow);
  EXPECT_EQ(early.reason, "rdmsdk is not init");
  EXPECT_EQ(early.value, 0);
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetRdmStatus() != RdmStatus::INITING; }));

  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  EXPECT_EQ(_successCalls, 1);
  EXPECT_TRUE(_failMessages.empty());
  ASSERT_TRUE(_openedWith);
  EXPECT_EQ(RdmApi::GetAllCurrency(), (std::vector<std::string>{"USD", "Amazon", "GIFT"}));
  ASSERT_NE(RdmApi::GetAllItems("USD"), nullptr);
  EXPECT_EQ(RdmApi::GetRdmItemByIndex("USD", 0)->name, "paypal_10");
  // The index equal to the size is one past the last item: with n items the valid ones are 0 to
  // n-1, and the call answers null beyond them.
  EXPECT_EQ(RdmApi::GetRdmItemByIndex("USD", RdmApi::GetAllItems("USD")->size()), nullptr);
  EXPECT_EQ(RdmApi::GetAllItems("EUR"), nullptr);
  // Once open, the show may still be refused by the currency's rules, so the test asks only that
  // the reason is no longer the missing initialisation.
  EXPECT_NE(RdmApi::ShowCollectWithEvent("USD", "FreePP").reason, "rdmsdk is not init");

  const RdmLogParams* open = _sink->Find("rdm_open");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(*open, (RdmLogParams{{"rdm_sdk_version", "rdmv2-v0.1.6"}, {"is_open", "True"}, {"open_times", "1"}}));
  const RdmLogParams* status = _sink->Find("rdm_status");
  ASSERT_NE(status, nullptr);
  // The parameter holds a JSON object as text, so it has to be parsed again; the counter inside it
  // is the string "1", not a number.
  const JsonValue archieves = Json::Deserialize(Param(*status, "archieves"));
  ASSERT_NE(archieves.GetIf<JsonObject>(), nullptr);
  EXPECT_EQ(*archieves.GetIf<JsonObject>()->Find("RDM_open_times"), JsonValue("1"));

  EXPECT_EQ(CountLines("rdm:read to send " + RdmSdk::RULE_URL() +
                       R"( {"gameId":"noteswipe","system":"android","packageName":"com.example.noteswipe",)"
                       R"x("deviceId":"de\u2026(8)","idfa":"i\u2026(6)","channel":"organic"})x"),
            1u)
      << "the request's form with the device's identifiers masked";
  EXPECT_EQ(CountLines("device-1"), 0u);
  EXPECT_EQ(CountLines("idfa-1"), 0u);
  EXPECT_EQ(CountLines("rdm:save config to file rdm_config.dat"), 1u);
  const auto cached = RdmConfig::Parse(ReadFile(CachePath()));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->GetAllCurrency(), _openedWith->GetAllCurrency());
}

TEST_F(RdmSdkTest, ARefusalIsCachedReportedAndUsedWhenOffline) {
  StartService();
  StartApp();
  // The device identifier is what makes the service refuse here. The refusal still parses as a
  // configuration, with isSuccess false, and is written to the cache like an accepted one;
  // rdm_open is reported but rdm_status is not.
  InitInfo refused = DefaultInfo();
  refused.deviceId = "refused-device";
  InitAndWait(refused);
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
  EXPECT_EQ(_failMessages, std::vector<std::string>{"did not pass the rule"});
  EXPECT_EQ(_successCalls, 0);
  ASSERT_NE(_sink->Find("rdm_open"), nullptr);
  EXPECT_EQ(Param(*_sink->Find("rdm_open"), "is_open"), "False");
  EXPECT_EQ(_sink->Find("rdm_status"), nullptr);
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:rdm:get config but isSuccess is false"));
  const auto cached = RdmConfig::Parse(ReadFile(CachePath()));
  ASSERT_TRUE(cached);
  EXPECT_FALSE(cached->isSuccess);
  EXPECT_FALSE(RdmApi::GetAllCurrency().has_value());

  // Next start without the service: the cached refusal keeps the module closed after one try.
  Configure(Testing::ClosedPortUrl());
  StartApp();
  Engine::Log::ClearRecent();
  // This start uses the default device, which the service would accept, so the closed status can
  // come only from the cached refusal. One failed request is enough, because a refusal read from
  // the file counts as an answer and ends the retries.
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
  EXPECT_EQ(_failMessages, std::vector<std::string>{"did not pass the rule"});
  EXPECT_EQ(CountLines("rdm:load http config error0 "), 1u);
  EXPECT_EQ(CountLines("rdm:load from file success"), 1u);
}

// An attempt is one request followed by one look at the cache file, hence three error lines of
// both kinds. Two pauses of 10 seconds lie between three attempts, which gives the lower bound of
// 20 on the game clock.
TEST_F(RdmSdkTest, NoServiceAndNoCacheClosesAfterThreeAttemptsOnScaledTime) {
  Configure(Testing::ClosedPortUrl());
  StartApp();
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
  EXPECT_EQ(_failMessages, std::vector<std::string>{"did not pass the rule"});
  EXPECT_EQ(CountLines("rdm:load http config error0 "), 3u);
  EXPECT_EQ(CountLines("rdm:load from file error"), 3u);
  EXPECT_EQ(CountLines("rdm:wait 10 seconds and try again. try times 2"), 1u);
  EXPECT_EQ(CountLines("rdm:wait 10 seconds and try again. try times 1"), 1u);
  EXPECT_EQ(CountLines("rdm:wait 10 seconds and try again. try times 0"), 1u);
  EXPECT_EQ(CountLines("rdm:load config fail with try all times"), 1u);
  EXPECT_EQ(_sink->Find("rdm_open"), nullptr);
  EXPECT_GE(_world->Time().time, 20.0);
}

TEST_F(RdmSdkTest, PausesStandStillWhileTheTimeScaleIsZero) {
  Configure(Testing::ClosedPortUrl());
  StartApp();
  RdmApi::Init(DefaultInfo(), nullptr, nullptr);
  ASSERT_TRUE(RunUntil([] { return CountLines("try times 2") == 1; }));
  _world->Time().timeScale = 0;
  // 300 frames of 0.1 s make 30 unscaled seconds, three times the pause. The error count must
  // still be 1, since the pause is measured in scaled time; with the scale back at 1 the remaining
  // two attempts follow.
  for (int i = 0; i < 300; ++i) _world->RunFrame(0.1f);
  EXPECT_EQ(CountLines("rdm:load http config error"), 1u);
  _world->Time().timeScale = 1;
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetRdmStatus() == RdmStatus::RDM_CLOSE; }));
  EXPECT_EQ(CountLines("rdm:load http config error"), 3u);
}

TEST_F(RdmSdkTest, NoServiceWithACacheOpensFromTheCacheAfterOneAttempt) {
  StartService();
  StartApp();
  InitAndWait();
  ASSERT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);

  Configure(Testing::ClosedPortUrl());
  StartApp();
  // Drops the lines of the first start, so that the counts below show one failed request, one read
  // of the file and no retry.
  Engine::Log::ClearRecent();
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  EXPECT_EQ(_successCalls, 1);
  EXPECT_EQ(CountLines("rdm:load http config error"), 1u);
  EXPECT_EQ(CountLines("rdm:load from file success"), 1u);
  EXPECT_EQ(CountLines("try again"), 0u);
}

TEST_F(RdmSdkTest, UnusableAnswersFallBackToTheCacheOrClose) {
  struct Case {
    const char* what;
    Services::Fault fault;
    const char* logged;
    // Seconds allowed for a request. The slow case lowers it to 0.3 so that the 800 ms delay
    // exceeds it; the request then ends without a status and is logged with code 0.
    double timeout = 2;
  };
  Services::Fault notBase64;
  notBase64.notBase64 = true;
  Services::Fault wrongKey;
  wrongKey.wrongKey = true;
  Services::Fault serverError;
  serverError.status = 500;
  const auto redirect = [](int status) {
    Services::Fault fault;
    fault.status = status;
    return fault;
  };
  Services::Fault slow;
  slow.delayMs = 800;
  Services::Fault oversized;
  // The 9 MiB body has to stay above the module's limit on response size, or this case would no
  // longer reach the "larger than" message.
  oversized.oversizedBytes = 9 * 1024 * 1024;
  const Case cases[] = {
      {"body not Base64", notBase64, "aes decryptor error"},
      {"body under the wrong key", wrongKey, "aes decryptor error"},
      {"status 500", serverError, "rdm:load http config error500 "},
      // A redirect is not followed, and its body is not the configuration.
      {"status 301", redirect(301), "rdm:load http config error301 "},
      {"status 302", redirect(302), "rdm:load http config error302 "},
      {"status 307", redirect(307), "rdm:load http config error307 "},
      {"timeout", slow, "rdm:load http config error0 ", 0.3},
      // The status line had arrived, so the code is the status.
      {"oversized body", oversized, "rdm:load http config error200 response body larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A cache left by an earlier case or start would open the module and hide the failure, so each
    // case begins without one. The last check of the loop shows that an unusable answer does not
    // create the file either.
    std::filesystem::remove(CachePath());
    Services::RedeemServiceOptions options;
    options.faults["/mulitConfigV2"] = c.fault;
    StartService(options, c.timeout);
    StartApp();
    Engine::Log::ClearRecent();
    InitAndWait();
    EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
    EXPECT_EQ(_failMessages, std::vector<std::string>{"did not pass the rule"});
    // The same fault meets every retry, so the line may appear more than once.
    EXPECT_GE(CountLines(c.logged), 1u);
    if (c.fault.status != 0) {
      EXPECT_EQ(CountLines("aes decryptor error"), 0u);  // an error body is never decrypted
    }
    EXPECT_EQ(CountLines("rdm:load config fail with try all times"), 1u);
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
  }
}

TEST_F(RdmSdkTest, UnusableAnswerWithACacheOpensFromTheCache) {
  StartService();
  StartApp();
  InitAndWait();
  ASSERT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  const std::string cache = ReadFile(CachePath());

  Services::Fault notBase64;
  notBase64.notBase64 = true;
  // The fault is set on the running service, so the address stays the same and the second start
  // gets an answer it cannot decode. The cache must then be byte for byte what the first start
  // wrote.
  _service->Faults().Set("/mulitConfigV2", notBase64);
  StartApp();
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  EXPECT_EQ(ReadFile(CachePath()), cache);
}

TEST_F(RdmSdkTest, InitTwiceReplacesTheCallbacksWithoutASecondRequest) {
  StartService();
  StartApp();
  int firstCalls = 0;
  int secondCalls = 0;
  RdmApi::Init(DefaultInfo(), [&](const RdmConfig&) { ++firstCalls; }, nullptr);
  // This second call comes while the first request is pending: its callbacks take over, and the
  // single request reports to them alone.
  RdmApi::Init(DefaultInfo(), [&](const RdmConfig&) { ++secondCalls; }, nullptr);
  ASSERT_TRUE(RunUntil([] { return RdmApi::GetRdmStatus() == RdmStatus::RDM_OPEN; }));
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(CountLines("rdm:read to send"), 1u);
  // With the module already open, another Init neither sends a request nor calls back; ten frames
  // give a late call time to show itself.
  RdmApi::Init(DefaultInfo(), [&](const RdmConfig&) { ++secondCalls; }, nullptr);
  for (int i = 0; i < 10; ++i) _world->RunFrame(0.1f);
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(RdmSdkTest, ASecondComponentDestroysItselfAndLeavesTheFirst) {
  StartService();
  RdmSdk& first = StartApp();
  Engine::GameObject& other = Engine::GameObject::Create("Another");
  // The handle lets the test ask whether the object is alive without touching it after
  // AddComponent, which destroys the whole object when an instance already exists.
  Engine::Handle<Engine::GameObject> otherHandle(&other);
  other.AddComponent<RdmSdk>();
  EXPECT_FALSE(otherHandle.IsAlive());
  EXPECT_EQ(RdmSdk::GetInstance(), &first);
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:rdm:object exists!"));
  EXPECT_EQ(RdmApi::GetCash("USD"), 0);
}

TEST_F(RdmSdkTest, RulesThatCannotBeBuiltKeepTheModuleClosedAndSaySo) {
  Testing::ScriptedServer server;
  // The answer is well formed and successful, but its rate parameter is the word "often" where a
  // number is needed. Building the rules fails, and the one failure message must name the
  // offending text so that a wrong configuration can be traced.
  server.SetConfig(R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"USD","is_float":"1","item_configs":[],)"
                   R"("pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"often","event":"FreePP"}],)"
                   R"("cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}}]}})");
  Configure(server.BaseUrl());
  StartApp();
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
  ASSERT_EQ(_failMessages.size(), 1u);
  EXPECT_NE(_failMessages[0].find("rules cannot be built"), std::string::npos) << _failMessages[0];
  EXPECT_NE(_failMessages[0].find("often"), std::string::npos) << _failMessages[0];
  EXPECT_EQ(_successCalls, 0);
  EXPECT_EQ(_sink->Find("rdm_status"), nullptr);
  // The server is a local of this test and is destroyed before the fixture's TearDown runs, so the
  // app that talks to it is ended first.
  EndApp();
}

TEST_F(RdmSdkTest, TheComponentIsRegisteredForScenes) {
  Engine::ComponentRegistry registry;
  RegisterRdmComponents(registry);
  const auto* info = registry.Find("RdmSdk");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->type, std::type_index(typeid(RdmSdk)));
}

}  // namespace
}  // namespace RdmNS
