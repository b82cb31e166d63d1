/*
 * Makes the redeem service misbehave on request and checks what a client then sees. A fault is set
 * for one endpoint path, either through the admin endpoint while the service runs or in the
 * options before it starts. With a count it clears itself after that many requests, and without
 * one it stays until it is deleted. The tests walk a shared table of endpoints, send a valid
 * request to each, and judge the answer by whether it can still be read.
 */
#include "RedeemTestSupport.h"

#include "platform/crypto/Base64.h"

#include <chrono>
#include <functional>

namespace Services::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// The path serves both as the request target and as the name under which a fault is set. The
// encrypted flag tells ReadsAsAnswer whether the body must be decrypted before it is parsed.
struct Endpoint {
  const char* path;
  std::function<Answer(Client&)> call;
  bool encrypted;
};

// The tests below pick entries by index: 0 is the configuration, 1 the submission, 2 the time. Add
// new entries at the end, or those tests will call the wrong endpoint.
const Endpoint Endpoints[] = {
    {"/mulitConfigV2", [](Client& c) { return c.Post("/mulitConfigV2", Encrypt(ConfigRequest().dump())); }, true},
    {"/submitV2", [](Client& c) { return c.Post("/submitV2", Encrypt(GoodSubmission().dump())); }, true},
    {"/timestamp", [](Client& c) { return c.Get("/timestamp"); }, false},
};

// Judges only the form of an answer and not its isSuccess, so a submission refused by the daily
// limit still reads as an answer. Parsing runs without exceptions: text that is not JSON gives a
// discarded value, which is not an object.
bool ReadsAsAnswer(const Endpoint& endpoint, const Answer& answer) {
  if (answer.status != 200) return false;
  if (endpoint.encrypted) return DecryptJson(answer.body).has_value();
  return nlohmann::json::parse(answer.body, nullptr, false).is_object();
}

class RedeemFaultTest : public RedeemServiceTest {
 protected:
  // Sets the fault over the admin endpoint, as a test of the game does from outside.
  void SetOverAdmin(const std::string& path, const Fault& fault) {
    const nlohmann::json body = {{"endpoint", path}, {"fault", FaultToJson(fault)}};
    const Answer answer = Http().Post("/admin/faults", body.dump(), "application/json");
    // A failed ASSERT leaves only this helper; the calling test goes on without its fault set.
    ASSERT_EQ(answer.status, 200) << answer.body;
  }
};

TEST_F(RedeemFaultTest, EverySwitchSpoilsEveryEndpointAndCountedFaultsClearThemselves) {
  const struct {
    const char* what;
    Fault fault;
    std::function<void(const Endpoint&, const Answer&)> check;
  } cases[] = {
      {"error status", Fault{.status = 503},
       [](const Endpoint&, const Answer& a) { EXPECT_EQ(a.status, 503); }},
      {"dropped connection", Fault{.drop = true}, [](const Endpoint&, const Answer& a) { EXPECT_EQ(a.status, 0); }},
      {"not Base64", Fault{.notBase64 = true},
       [](const Endpoint& e, const Answer& a) {
         // The status stays 200, so the damage shows only in the body.
         EXPECT_EQ(a.status, 200);
         EXPECT_FALSE(Engine::Crypto::Base64Decode(a.body).IsOk());
         EXPECT_FALSE(ReadsAsAnswer(e, a));
       }},
      {"wrong key", Fault{.wrongKey = true},
       [](const Endpoint& e, const Answer& a) {
         EXPECT_EQ(a.status, 200);
         // The time endpoint answers in plain JSON, so for it only the last check applies: the
         // body must not read as an object.
         if (e.encrypted) {
           EXPECT_TRUE(Engine::Crypto::Base64Decode(a.body).IsOk());
         }
         EXPECT_FALSE(ReadsAsAnswer(e, a));
       }},
      {"oversized body", Fault{.oversizedBytes = 3 * 1024 * 1024},
       [](const Endpoint&, const Answer& a) {
         EXPECT_EQ(a.status, 200);
         // The size must be exact: 3 * 1024 * 1024 is 3145728 bytes.
         EXPECT_EQ(a.body.size(), 3u * 1024 * 1024);
       }},
  };
  for (const auto& c : cases) {
    for (const Endpoint& endpoint : Endpoints) {
      SCOPED_TRACE(std::string(c.what) + " on " + endpoint.path);
      Fault once = c.fault;
      // One use is spent by the call under test, so the second call below must find the endpoint
      // normal again.
      once.times = 1;
      SetOverAdmin(endpoint.path, once);
      c.check(endpoint, endpoint.call(Http()));
      // Cleared after its one time; the endpoint answers normally again.
      const Answer after = endpoint.call(Http());
      EXPECT_TRUE(ReadsAsAnswer(endpoint, after) ||
                  (std::string(endpoint.path) == "/submitV2" && after.status == 200))
          << after.status;
    }
  }
}

TEST_F(RedeemFaultTest, OmittedMembersLeaveAcceptedAnswersIncomplete) {
  const struct {
    // Index into Endpoints.
    std::size_t endpoint;
    const char* omit;
    const char* answer;
  } cases[] = {
      {1, "data", R"({"isSuccess":true})"},
      {1, "reviewId", R"({"data":{},"isSuccess":true})"},
      {2, "timestamp", "{}"},
  };
  int day = 0;
  for (const auto& c : cases) {
    // The offset is taken before day is raised, so the three cases run at 0, 86400 and 172800
    // seconds.
    SCOPED_TRACE(c.omit);
    // A new server day each time, so the daily limit accepts the same cash-out again.
    Service().Clock().SetOffsetSeconds(24 * 60 * 60 * day++);
    const Endpoint& endpoint = Endpoints[c.endpoint];
    SetOverAdmin(endpoint.path, Fault{.omit = c.omit, .times = 1});
    const Answer answer = endpoint.call(Http());
    ASSERT_EQ(answer.status, 200);
    const auto json = endpoint.encrypted ? DecryptJson(answer.body) : nlohmann::json::parse(answer.body);
    ASSERT_TRUE(json.has_value());
    nlohmann::json shown = *json;
    // The timestamp inside data changes from run to run, so it is removed before comparing with a
    // fixed text. In the reviewId case this leaves data as an empty object.
    if (shown.contains("data")) shown["data"].erase("timestamp");
    EXPECT_EQ(shown, nlohmann::json::parse(c.answer));
  }
}

TEST_F(RedeemFaultTest, DelayHoldsTheAnswerAtLeastThatLong) {
  for (const Endpoint& endpoint : Endpoints) {
    SCOPED_TRACE(endpoint.path);
    SetOverAdmin(endpoint.path, Fault{.delayMs = 300, .times = 1});
    // Taken after the fault is set, so the admin request does not count towards the 300 ms. The
    // steady clock is not moved by changes of the system time.
    const auto start = Clock::now();
    const Answer answer = endpoint.call(Http());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_TRUE(ReadsAsAnswer(endpoint, answer));
  }
}

TEST_F(RedeemFaultTest, DroppedOrFailedSubmissionIsNotReviewedButASpoiltAnswerIs) {
  SetOverAdmin("/submitV2", Fault{.drop = true, .times = 1});
  EXPECT_EQ(Endpoints[1].call(Http()).status, 0);
  SetOverAdmin("/submitV2", Fault{.status = 500, .times = 1});
  EXPECT_EQ(Endpoints[1].call(Http()).status, 500);
  // Checked before the third fault, because drop and status must take effect ahead of the review,
  // leaving nothing stored.
  EXPECT_TRUE(Service().Reviews().All().empty());
  SetOverAdmin("/submitV2", Fault{.wrongKey = true, .times = 1});
  EXPECT_EQ(Endpoints[1].call(Http()).status, 200);
  // The wrong key spoils only the answer, after the review is stored. A client that cannot read
  // the answer may therefore not conclude that its submission was not taken.
  EXPECT_EQ(Service().Reviews().All().size(), 1u);
}

TEST_F(RedeemFaultTest, StartFaultsApplyUntilClearedOverTheAdminEndpoint) {
  RedeemServiceOptions options;
  // No count is given, so the fault must still hold on the second call below.
  options.faults["/mulitConfigV2"] = Fault{.status = 502};
  // Replaces the service made by SetUp along with its client, so Http() has to be called again
  // after this.
  StartService(options);
  EXPECT_EQ(Endpoints[0].call(Http()).status, 502);
  EXPECT_EQ(Endpoints[0].call(Http()).status, 502);

  const Answer listed = Http().Get("/admin/faults");
  ASSERT_EQ(listed.status, 200);
  EXPECT_EQ(nlohmann::json::parse(listed.body)["faults"]["/mulitConfigV2"]["status"], 502);

  EXPECT_EQ(Http().Delete("/admin/faults?endpoint=/mulitConfigV2").status, 200);
  EXPECT_TRUE(ReadsAsAnswer(Endpoints[0], Endpoints[0].call(Http())));
}

TEST_F(RedeemFaultTest, AdminRefusesMalformedSettings) {
  // In order: text that is not JSON, no endpoint, an endpoint that does not exist, a status given
  // as text, and a switch that does not exist.
  for (const char* body : {"not json", R"({"fault": {"status": 500}})", R"({"endpoint": "/nowhere", "fault": {}})",
                           R"({"endpoint": "/submitV2", "fault": {"status": "500"}})",
                           R"({"endpoint": "/submitV2", "fault": {"explode": true}})"}) {
    const Answer answer = Http().Post("/admin/faults", body, "application/json");
    EXPECT_EQ(answer.status, 400) << body;
    // The refusal itself must be JSON with an error member; a plain text body would make the parse
    // throw and fail the test.
    EXPECT_TRUE(nlohmann::json::parse(answer.body).contains("error")) << body;
  }
  EXPECT_EQ(Http().Delete("/admin/faults?endpoint=/nowhere").status, 400);
}

}  // namespace
}  // namespace Services::Testing
