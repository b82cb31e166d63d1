#include "tests/sdk/redeem/RdmSdkFixture.h"

#include "sdk/redeem/PendingReviews.h"
#include "services/common/Fault.h"

#include <algorithm>
#include <functional>
#include <set>

namespace RdmNS {
namespace {

using Services::Fault;
using Testing::RdmSdkFixture;

struct Outcome {
  int successCalls = 0;
  std::string reviewId;
  std::vector<std::int64_t> failCodes;
  bool Done() const { return successCalls > 0 || !failCodes.empty(); }
};

// The Amazon card "amazon_5" (value 5) against the stand-in, with 23.5 in the balance.
class RdmIdempotencyTest : public RdmSdkFixture {
 public:
  using RdmSdkFixture::RunUntil;
  static constexpr float Balance = 23.5f;
  static constexpr float ItemValue = 5;

  void Open() {
    StartApp();
    InitAndWait();
    ASSERT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  }
  void OpenFirstTime(double requestTimeoutSeconds = 2) {
    StartService({}, requestTimeoutSeconds);
    Open();
    ASSERT_TRUE(RunUntil([] { return RdmApi::GetDayActive() == 1; }));
    for (int i = 0; i < 5; ++i) RdmApi::IncShowAdNumber();
    RdmApi::AddCashWithType(CoinRuleType::Fixed, "Amazon", Balance);
  }
  static const RdmItem& Card() { return *RdmApi::GetRdmItemByIndex("Amazon", 0); }

  // Submits the card; the outcome lands in `outcome`.
  void Submit(Outcome& outcome, const std::string& account = "account@gift.com") {
    RdmApi::SendReviewByItem(
        "player@mail.com", account, Card(),
        [&outcome](const std::string& reviewId, std::int32_t) {
          ++outcome.successCalls;
          outcome.reviewId = reviewId;
        },
        [&outcome](std::int64_t code, const std::string&) { outcome.failCodes.push_back(code); });
  }
  Outcome SubmitAndWait(const std::string& account = "account@gift.com") {
    Outcome outcome;
    Submit(outcome, account);
    EXPECT_TRUE(RunUntil([&] { return outcome.Done(); }));
    return outcome;
  }
  void SetSubmitFault(Fault fault) {
    fault.times = 1;
    ASSERT_TRUE(_service->Faults().Set("/submitV2", fault));
  }
  std::size_t Reviews() { return _service->Reviews().All().size(); }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _world->RunFrame(0.1f);
  }
};

// Faults after which the service may have stored the review but the module cannot know it, and
// faults that take the request over before it is served.
struct LostAnswer {
  const char* what;
  Fault fault;
  bool storedFirst;
};

const LostAnswer LostAnswers[] = {
    {"timeout", Fault{.delayMs = 1500}, true},
    {"not Base64", Fault{.notBase64 = true}, true},
    {"wrong key", Fault{.wrongKey = true}, true},
    {"oversized body", Fault{.oversizedBytes = Services::DefaultOversizedBytes}, true},
    {"no data", Fault{.omit = "data"}, true},
    {"no reviewId", Fault{.omit = "reviewId"}, true},
    {"no timestamp", Fault{.omit = "timestamp"}, true},
    {"status 503", Fault{.status = 503}, false},
};

// What the player does once the answer was lost.
struct NextStep {
  const char* what;
  std::function<void(RdmIdempotencyTest&)> run;
  std::size_t reviewsAfter;  // stored in all, the one accepted included
};

TEST_F(RdmIdempotencyTest, ALostAnswerLeavesTheCardPendingAndReviewsAndDeductsOnceWhateverFollows) {
  const NextStep steps[] = {
      {"submits again",
       [](RdmIdempotencyTest& t) {
         const Outcome again = t.SubmitAndWait("another@account.com");
         EXPECT_EQ(again.successCalls, 1);
         // Then again, after the outcome is known: the service's day limit refuses it as a new one.
         EXPECT_EQ(t.SubmitAndWait().failCodes, std::vector<std::int64_t>{-1});
       },
       2},
      {"restarts the module",
       [](RdmIdempotencyTest& t) {
         t.Open();
         EXPECT_TRUE(t.RunUntil([] { return !RdmApi::IsReviewPending(Card()); }));
       },
       1},
      {"restarts and submits at once",
       [](RdmIdempotencyTest& t) {
         t.Open();
         Outcome again;
         t.Submit(again);
         EXPECT_TRUE(t.RunUntil([&] { return again.Done() && !RdmApi::IsReviewPending(Card()); }));
         EXPECT_EQ(again.successCalls, 1);
         // The retry at open and the player's submission answered the same key: a few frames more
         // let any late answer arrive.
         t.RunFrames(20);
       },
       1},
      {"restarts twice before any answer",
       [](RdmIdempotencyTest& t) {
         t.Open();
         t.Open();
         EXPECT_TRUE(t.RunUntil([] { return !RdmApi::IsReviewPending(Card()); }));
       },
       1},
  };
  for (const LostAnswer& lost : LostAnswers) {
    for (const NextStep& step : steps) {
      SCOPED_TRACE(std::string(lost.what) + ", then the player " + step.what);
      _prefs = std::make_shared<Testing::MemoryPrefs>();
      RdmStore::SetPrefs(_prefs);
      OpenFirstTime(1);
      SetSubmitFault(lost.fault);

      const Outcome first = SubmitAndWait();
      EXPECT_EQ(first.successCalls, 0);
      EXPECT_EQ(first.failCodes.size(), 1u);
      EXPECT_TRUE(RdmApi::IsReviewPending(Card()));
      EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), Balance);
      if (lost.storedFirst) {
        EXPECT_TRUE(RunUntil([this] { return Reviews() == 1; }));
      } else {
        EXPECT_EQ(Reviews(), 0u);
      }

      step.run(*this);

      EXPECT_FALSE(RdmApi::IsReviewPending(Card()));
      const auto reviews = _service->Reviews().All();
      EXPECT_EQ(reviews.size(), step.reviewsAfter);
      const auto accepted = std::count_if(reviews.begin(), reviews.end(), [](const auto& r) { return r.accepted; });
      EXPECT_EQ(accepted, 1);
      EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), Balance - ItemValue);
      ASSERT_FALSE(reviews.empty());
      EXPECT_EQ(RdmStore::GetString("review_ids"), "," + reviews[0].reviewId);
      // The first attempt's account travelled every time.
      EXPECT_EQ(reviews[0].accountMasked, "a**************m");
      EndApp();
    }
  }
}

TEST_F(RdmIdempotencyTest, EachCashOutGetsItsOwnRandomKeyAndKeepsItUntilItsOutcomeIsKnown) {
  // Distinct keys from the random source, 128 bits in hex.
  std::set<std::string> keys;
  for (int i = 0; i < 64; ++i) {
    const std::string key = PendingReviews::NewIdempotencyKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 64u);

  OpenFirstTime();
  SetSubmitFault(Fault{.notBase64 = true});
  SubmitAndWait();
  const std::optional<PendingReview> pending = PendingReviews::Find("Amazon", "amazon_5");
  ASSERT_TRUE(pending.has_value());
  EXPECT_EQ(pending->value, ItemValue);
  // Kept in the module's store, but never sent as one of its counters.
  EXPECT_TRUE(_prefs->strings.contains(PendingReviews::STORE_KEY));
  EXPECT_EQ(pending->body.find("RDM_pending_reviews"), std::string::npos);
  for (const auto& [key, value] : RdmStore::GetAll()) EXPECT_NE(key, PendingReviews::STORE_KEY);

  // The balance grew meanwhile; the retry still sends the first body and deducts the first value.
  RdmApi::AddCashWithType(CoinRuleType::Fixed, "Amazon", 10);
  EXPECT_EQ(SubmitAndWait().successCalls, 1);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), Balance + 10 - ItemValue);
  EXPECT_DOUBLE_EQ(_service->Reviews().All().at(0).amount, Balance);
  EXPECT_FALSE(PendingReviews::Find("Amazon", "amazon_5").has_value());
}

TEST_F(RdmIdempotencyTest, AnHttpStatusSaysWhetherTheOutcomeIsKnown) {
  const struct {
    int status;
    bool pending;
  } cases[] = {{400, false}, {404, false}, {422, false}, {408, true}, {409, true},
               {429, true},  {500, true},  {503, true},  {307, true}};
  OpenFirstTime();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    SetSubmitFault(Fault{.status = c.status});
    const Outcome outcome = SubmitAndWait();
    ASSERT_EQ(outcome.failCodes.size(), 1u);
    EXPECT_EQ(outcome.failCodes[0], c.status);
    EXPECT_EQ(RdmApi::IsReviewPending(Card()), c.pending);
    EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), Balance);
    EXPECT_EQ(Reviews(), 0u);
  }
}

TEST_F(RdmIdempotencyTest, ARefusalFreesTheCardAndTheNextCashOutIsANewOne) {
  OpenFirstTime();
  EXPECT_EQ(SubmitAndWait().successCalls, 1);
  // The day's one cash-out of the card is taken: refused, the card is free and nothing deducted.
  EXPECT_EQ(SubmitAndWait().failCodes, std::vector<std::int64_t>{-1});
  EXPECT_FALSE(RdmApi::IsReviewPending(Card()));
  EXPECT_EQ(SubmitAndWait().failCodes, std::vector<std::int64_t>{-1});
  EXPECT_EQ(Reviews(), 3u);
  EXPECT_FLOAT_EQ(RdmApi::GetCash("Amazon"), Balance - ItemValue);
}

// Without a service address (the embedded stand-in could not start) the module is closed even
// with a cached configuration that would open it, and asks nothing of an empty address.
TEST_F(RdmIdempotencyTest, WithoutAServiceAddressTheModuleStaysClosedAndSendsNothing) {
  OpenFirstTime();
  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  EndApp();
  Configure("");
  Engine::Log::ClearRecent();
  StartApp();
  InitAndWait();
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_CLOSE);
  EXPECT_EQ(_failMessages, std::vector<std::string>{"no service address"});
  RunFrames(20);
  EXPECT_EQ(Testing::CountLines("rdm: http request failed"), 0u);
  EXPECT_EQ(Testing::CountLines("no service address is configured"), 1u);
}

}  // namespace
}  // namespace RdmNS
