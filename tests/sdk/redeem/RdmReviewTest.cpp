#include "tests/sdk/redeem/RdmSdkFixture.h"

#include "sdk/json/Json.h"
#include "tests/sdk/redeem/ScriptedServer.h"

#include <map>

namespace RdmNS {
namespace {

using Testing::CountLines;
using Testing::RdmSdkFixture;

// Answers add up here instead of overwriting each other, so a second answer to one submission
// shows as a count of 2 or an extra failure.
struct ReviewOutcome {
  int successCalls = 0;
  std::string reviewId;
  std::int32_t timestamp = 0;
  std::vector<std::pair<std::int64_t, std::string>> fails;
  bool Done() const { return successCalls > 0 || !fails.empty(); }
};

// The callbacks from Success() and Fail() write to the single _outcome of the fixture. A test that
// submits again through them has to clear it first, or WaitForOutcome() returns at once on the old
// answer.
class RdmReviewTest : public RdmSdkFixture {
 protected:
  ReviewSuccessDelegate Success() {
    return [this](const std::string& reviewId, std::int32_t timestamp) {
      ++_outcome.successCalls;
      _outcome.reviewId = reviewId;
      _outcome.timestamp = timestamp;
    };
  }
  ReviewFailDelegate Fail() {
    return [this](std::int64_t code, const std::string& message) { _outcome.fails.emplace_back(code, message); };
  }
  // A failed ASSERT here leaves only this helper, not the test that called it, so the tests check
  // the counts again themselves.
  void WaitForOutcome() {
    ASSERT_TRUE(RunUntil([this] { return _outcome.Done(); }));
  }
  // Opens against the stand-in, with the counters the Amazon card "amazon_5" asks for.
  void OpenWithStandIn() {
    StartService();
    StartApp();
    InitAndWait();
    ASSERT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
    // Being open does not yet show that the active day has been counted, so frames run until it
    // has.
    ASSERT_TRUE(RunUntil([] { return RdmApi::GetDayActive() == 1; }));
    for (int i = 0; i < 5; ++i) RdmApi::IncShowAdNumber();
  }

  ReviewOutcome _outcome;
};

TEST_F(RdmReviewTest, AnAcceptedCashOutDeductsTheItemAndKeepsTheReviewId) {
  OpenWithStandIn();
  // The random and fixed parts add up to 28.5. The card's 5 comes out of the random part first: 5
  // - 5 leaves 0 there and the fixed 23.5 stays whole.
  RdmApi::AddCashWithType(CoinRuleType::Rand, "Amazon", 5);
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "Amazon", 23.5f);
  const RdmItem item = *RdmApi::GetRdmItemByIndex("Amazon", 0);
  // Index 0 depends on the service's configuration; this stops the test early if another card has
  // taken that place.
  ASSERT_EQ(item.name, "amazon_5");
  EXPECT_TRUE(item.CanBuy());
  RdmApi::SendReviewByItem("player@mail.com", "payout-account-7", item, Success(), Fail());
  WaitForOutcome();

  // The failure text is read only when there is one, because indexing an empty vector would be
  // undefined.
  ASSERT_EQ(_outcome.successCalls, 1) << (_outcome.fails.empty() ? "" : _outcome.fails[0].second);
  EXPECT_FALSE(_outcome.reviewId.empty());
  // Unix seconds: the bound lies in 2020, so an unset 0 fails.
  EXPECT_GT(_outcome.timestamp, 1'600'000'000);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 23.5f);
  EXPECT_FLOAT_EQ(RdmStore::GetFloat("rand_cash_amount_Amazon"), 0);
  EXPECT_EQ(RdmStore::GetString("review_ids"), "," + _outcome.reviewId);
  const auto reviews = _service->Reviews().All();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].reviewId, _outcome.reviewId);
  // The amount reported is the balance before the deduction, 28.5 and not 23.5.
  EXPECT_DOUBLE_EQ(reviews[0].amount, 28.5);

  // The module's log line keeps its form but never shows the account or the e-mail.
  EXPECT_EQ(CountLines("payout-account-7"), 0u);
  EXPECT_EQ(CountLines("player@mail.com"), 0u);
  std::vector<std::string> submissionLines;
  for (const auto& entry : Engine::Log::Recent()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (entry.text.rfind("rdm:" + RdmSdk::CASH_URL() + " : ", 0) == 0) submissionLines.push_back(entry.text);
  }
  ASSERT_EQ(submissionLines.size(), 1u);
  // The 16-character account shows its two ends around 14 stars, the 15-character e-mail around
  // 13.
  EXPECT_NE(submissionLines[0].find(R"("paypalAccount":"p**************7","email":"p*************m")"),
            std::string::npos)
      << submissionLines[0];
}

TEST_F(RdmReviewTest, AWholeBalanceCashOutEmptiesTheBalance) {
  OpenWithStandIn();
  RdmApi::AddCashWithType(CoinRuleType::Rand, "GIFT", 40);
  RdmApi::SendReviewWithAllAmount("player@mail.com", "account", "GIFT", Success(), Fail());
  WaitForOutcome();
  ASSERT_EQ(_outcome.successCalls, 1) << (_outcome.fails.empty() ? "" : _outcome.fails[0].second);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("GIFT"), 0);
  const auto reviews = _service->Reviews().All();
  ASSERT_EQ(reviews.size(), 1u);
  // No card is involved, so a fixed item name travels with the whole balance as its value: 40 - 40
  // leaves 0.
  EXPECT_EQ(reviews[0].itemName, "AllAmount");
  EXPECT_DOUBLE_EQ(reviews[0].itemValue, 40);
}

TEST_F(RdmReviewTest, ARefusalLeavesTheBalanceAlone) {
  OpenWithStandIn();
  RdmApi::AddCashWithType(CoinRuleType::Rand, "Amazon", 4);  // below the card's 5
  RdmApi::SendReviewByItem("player@mail.com", "account", *RdmApi::GetRdmItemByIndex("Amazon", 0), Success(), Fail());
  WaitForOutcome();
  EXPECT_EQ(_outcome.successCalls, 0);
  ASSERT_EQ(_outcome.fails.size(), 1u);
  // A refusal is a readable answer that says no. It reaches the fail callback as -1, apart from
  // HTTP statuses and from the codes for unusable answers.
  EXPECT_EQ(_outcome.fails[0].first, -1);
  const std::string prefix = "review is not pass right now.";
  ASSERT_EQ(_outcome.fails[0].second.rfind(prefix, 0), 0u) << _outcome.fails[0].second;
  EXPECT_GT(_outcome.fails[0].second.size(), prefix.size());  // the service's reason follows at once
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 4);
  EXPECT_EQ(RdmStore::GetString("review_ids"), "");
}

TEST_F(RdmReviewTest, TransportFailuresReachTheFailCallbackWithTheirStatus) {
  OpenWithStandIn();
  // 6 covers the card's 5, so a short balance cannot be the cause of the failure.
  RdmApi::AddCashWithType(CoinRuleType::Rand, "Amazon", 6);
  Services::Fault serverError;
  serverError.status = 503;
  _service->Faults().Set("/submitV2", serverError);
  RdmApi::SendReviewByItem("player@mail.com", "account", *RdmApi::GetRdmItemByIndex("Amazon", 0), Success(), Fail());
  WaitForOutcome();
  ASSERT_EQ(_outcome.fails.size(), 1u);
  EXPECT_EQ(_outcome.fails[0].first, 503);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 6);
}

TEST_F(RdmReviewTest, OverlappingSubmissionsEachDeductTheirOwnItemAndAnswerTheirOwnCaller) {
  OpenWithStandIn();
  RdmApi::SetLevel(5);  // with the five videos and the first day: what "paypal_10" asks for
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "USD", 12);
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "Amazon", 7);
  const RdmItem paypal = *RdmApi::GetRdmItemByIndex("USD", 0);
  const RdmItem amazon = *RdmApi::GetRdmItemByIndex("Amazon", 0);
  ASSERT_EQ(paypal.name, "paypal_10");
  ASSERT_EQ(amazon.name, "amazon_5");

  // Both sent before either answer arrives, each with its own callbacks.
  ReviewOutcome first, second;
  // The returned callbacks hold a reference to the outcome, so it has to stay alive until its
  // answer has arrived.
  const auto success = [](ReviewOutcome& outcome) -> ReviewSuccessDelegate {
    return [&outcome](const std::string& reviewId, std::int32_t) {
      ++outcome.successCalls;
      outcome.reviewId = reviewId;
    };
  };
  const auto fail = [](ReviewOutcome& outcome) -> ReviewFailDelegate {
    return [&outcome](std::int64_t code, const std::string& message) { outcome.fails.emplace_back(code, message); };
  };
  // No frame runs between the two calls, which keeps both submissions open at the same time.
  RdmApi::SendReviewByItem("player@mail.com", "account@pay.com", paypal, success(first), fail(first));
  RdmApi::SendReviewByItem("player@mail.com", "account@gift.com", amazon, success(second), fail(second));
  EXPECT_TRUE(RunUntil([&] { return first.Done() && second.Done(); }, std::chrono::seconds(10)));
  for (int i = 0; i < 10; ++i) _world->RunFrame(0.1f);  // room for a stray second answer

  ASSERT_EQ(first.successCalls, 1) << (first.fails.empty() ? "" : first.fails[0].second);
  ASSERT_EQ(second.successCalls, 1) << (second.fails.empty() ? "" : second.fails[0].second);
  EXPECT_TRUE(first.fails.empty());
  EXPECT_TRUE(second.fails.empty());
  // 12 - 10 and 7 - 5 both leave 2. Had the items been swapped, the balances would be 7 and -3.
  EXPECT_FLOAT_EQ(RdmApi::GetCash("USD"), 2);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), 2);
  // Each caller holds the id the service gave its own item.
  std::map<std::string, std::string> idOfItem;
  // Keyed by item name because the two requests may reach the service in either order.
  for (const auto& review : _service->Reviews().All()) idOfItem[review.itemName] = review.reviewId;
  ASSERT_EQ(idOfItem.size(), 2u);
  EXPECT_EQ(first.reviewId, idOfItem["paypal_10"]);
  EXPECT_EQ(second.reviewId, idOfItem["amazon_5"]);
  EXPECT_NE(first.reviewId, second.reviewId);
}

TEST_F(RdmReviewTest, NothingIsSentWhileTheModuleIsNotOpen) {
  StartService();
  StartApp();
  // Init has not run, so there is no configuration to take a card from and the item is built by
  // hand.
  RdmItem item;
  item.currency = "USD";
  item.value = 1;
  RdmApi::SendReviewByItem("player@mail.com", "account", item, Success(), Fail());
  RdmApi::SendReviewWithAllAmount("player@mail.com", "account", "USD", Success(), Fail());
  for (int i = 0; i < 20; ++i) _world->RunFrame(0.1f);
  EXPECT_FALSE(_outcome.Done());
  EXPECT_TRUE(_service->Reviews().All().empty());
}

TEST_F(RdmReviewTest, AcceptancesWithoutWhatTheyMustCarryAreFailuresAndDeductNothing) {
  Testing::ScriptedServer server;
  // One USD card worth 5 with no conditions, so a balance of 7.3 is enough and the outcome depends
  // on the scripted answer alone.
  server.SetConfig(R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"USD","is_float":"1","item_configs":[)"
                   R"({"item_name":"card","value":"5","item_conditions":[]}],"pop_rules":[],)"
                   R"("cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}}]}})");
  Configure(server.BaseUrl());
  StartApp();
  InitAndWait();
  ASSERT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  RdmApi::AddCashWithType(CoinRuleType::Rand, "USD", 7.3f);

  // An acceptance is incomplete when the id or timestamp is missing, null, of the wrong type,
  // fractional or too large: 4294967296 is 2^32, which cut to 32 bits would turn into 0. An answer
  // is unreadable when isSuccess is not a boolean or the text is not JSON.
  const std::pair<const char*, std::int64_t> cases[] = {
      {R"({"isSuccess":true})", RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"timestamp":1700000000}})", RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"reviewId":null,"timestamp":1700000000}})",
       RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"reviewId":"9"}})", RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"reviewId":"9","timestamp":4294967296}})",
       RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"reviewId":"9","timestamp":"1700000000"}})",
       RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":true,"data":{"reviewId":"9","timestamp":1.5}})", RdmCallbackManager::AcceptedAnswerIncomplete},
      {R"({"isSuccess":"yes"})", RdmCallbackManager::AnswerUnreadable},
      {R"(not json)", RdmCallbackManager::AnswerUnreadable},
  };
  for (const auto& [answer, code] : cases) {
    SCOPED_TRACE(answer);
    // Without this the wait below would end at once on the previous case's failure.
    _outcome = {};
    server.SetSubmitAnswer(answer);
    RdmApi::SendReviewByItem("player@mail.com", "account", *RdmApi::GetRdmItemByIndex("USD", 0), Success(), Fail());
    WaitForOutcome();
    EXPECT_EQ(_outcome.successCalls, 0);
    ASSERT_EQ(_outcome.fails.size(), 1u);
    EXPECT_EQ(_outcome.fails[0].first, code);
    EXPECT_FLOAT_EQ(RdmApi::GetCash("USD"), 7.3f);
    EXPECT_EQ(RdmStore::GetString("review_ids"), "");
  }

  // The request of the last submission, member by member in its order.
  const std::string request = server.Requests().back();
  const JsonValue parsed = Json::Deserialize(request);
  const auto* object = parsed.GetIf<JsonObject>();
  ASSERT_NE(object, nullptr) << request;
  std::vector<std::string> members;
  for (const auto& member : *object) members.push_back(member.first);
  // Comparing vectors makes order count, and an added or dropped member fails too.
  EXPECT_EQ(members, (std::vector<std::string>{"gameId", "packageName", "system", "deviceId", "idfa", "cashInfo",
                                                "achievement"}));
  // The float has to be written as 7.3; widened to double without care it would read
  // 7.300000190734863.
  EXPECT_NE(request.find(R"("cashInfo":{"amount":7.3,"paypalAccount":"account","email":"player@mail.com",)"
                         R"("itemName":"card","itemValue":5,"itemCurrency":"USD"})"),
            std::string::npos)
      << request;
  // Among the counters the same balance travels as a string, not a number.
  EXPECT_NE(request.find(R"("RDM_cash_amount_USD":"7.3")"), std::string::npos) << request;

  // And an answer that passes: 5 of 7.3 deducted.
  _outcome = {};
  server.SetSubmitAnswer(R"({"isSuccess":true,"data":{"reviewId":"17","timestamp":1700000000}})");
  RdmApi::SendReviewByItem("player@mail.com", "account", *RdmApi::GetRdmItemByIndex("USD", 0), Success(), Fail());
  WaitForOutcome();
  EXPECT_EQ(_outcome.successCalls, 1);
  EXPECT_EQ(_outcome.reviewId, "17");
  EXPECT_EQ(_outcome.timestamp, 1700000000);
  // 7.3f is really about 7.3000002, so taking 5 away can miss 2.3f by a rounding step.
  EXPECT_NEAR(RdmApi::GetCash("USD"), 2.3f, 1e-5);
  EXPECT_EQ(RdmStore::GetString("review_ids"), ",17");
  // The scripted server is local to this test and stops before TearDown() runs, so the app has to
  // let go of its connections here.
  EndApp();
}

// Two characters or fewer become stars entirely, since keeping both ends would show the whole
// text. Characters are counted, not bytes: the last case has three characters in five bytes and
// gets one star.
TEST_F(RdmReviewTest, MaskKeepsTheFirstAndLastCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"player@mail.com", "p*************m"}, {"abc", "a*c"}, {"ab", "**"}, {"a", "*"}, {"", ""},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9*\xC3\xA9"},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(RdmCallbackManager::Mask(text), masked) << text;
}

}  // namespace
}  // namespace RdmNS
