/*
 * Posts submissions to a running redeem service with an Idempotency-Key header and compares both
 * the answers and the number of stored reviews. A key ties a submission to its first answer: the
 * same pair gets that answer again and adds no review, while the key with a different submission
 * is refused. The review count is the evidence throughout, because an equal answer alone would not
 * show that nothing more was stored. PostKeyed sends the requests, and the fixture's service and
 * database are new for each test.
 */
#include "RedeemTestSupport.h"

#include <thread>
#include <vector>

namespace Services::Testing {
namespace {

constexpr const char* Key = "5b2f0c7e9a1d4e3f8b6a0c2d4e6f8a1b";

class IdempotencyTest : public RedeemServiceTest {
 protected:
  // Opens a client of its own for each call, because the fixture's Client has no way to add a
  // header and because one test calls this from several threads at once. An empty key sends no
  // header at all. When no answer arrives the result is the default Answer with status 0.
  Answer PostKeyed(const nlohmann::ordered_json& submission, const std::string& key) {
    httplib::Client client("127.0.0.1", Service().Port());
    client.set_read_timeout(10);
    httplib::Headers headers;
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    const auto result = client.Post("/submitV2", headers, Encrypt(submission.dump()), "text/plain");
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Content-Type")};
  }
};

TEST_F(IdempotencyTest, ARepeatedKeyGetsTheFirstAnswerAndStoresNothingMore) {
  nlohmann::ordered_json refused = GoodSubmission("device-2");
  // An amount of 1 is below the item value of 10, so this one is refused by the rules, still with
  // status 200.
  refused["cashInfo"]["amount"] = 1;
  const struct {
    const char* what;
    nlohmann::ordered_json submission;
    bool accepted;
  } cases[] = {{"accepted", GoodSubmission("device-1"), true}, {"refused", refused, false}};
  std::size_t stored = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The suffix gives each case its own key; with a shared key the second case would be a reuse
    // for another submission and get 422.
    const std::string key = std::string(Key) + c.what;
    const Answer first = PostKeyed(c.submission, key);
    ASSERT_EQ(first.status, 200) << first.body;
    const auto firstAnswer = DecryptJson(first.body);
    ASSERT_TRUE(firstAnswer.has_value());
    EXPECT_EQ((*firstAnswer)["isSuccess"], c.accepted);
    // A refused submission is stored as a review too, so the count goes to 1 after the first case
    // and 2 after the second, however many repeats follow.
    ++stored;
    for (int repeat = 0; repeat < 3; ++repeat) {
      const Answer again = PostKeyed(c.submission, key);
      ASSERT_EQ(again.status, 200) << again.body;
      EXPECT_EQ(DecryptJson(again.body), firstAnswer);
    }
    EXPECT_EQ(Service().Reviews().All().size(), stored);
  }
}

TEST_F(IdempotencyTest, WithoutAKeyOrWithAnotherKeyEachRequestIsReviewed) {
  // Another day's limit does not hide a second review: each request is stored, as before keys.
  ASSERT_EQ(PostKeyed(GoodSubmission(), "").status, 200);
  ASSERT_EQ(PostKeyed(GoodSubmission(), "").status, 200);
  EXPECT_EQ(Service().Reviews().All().size(), 2u);
  // The submission stays the same and only the end of the key differs, so the count going from 2
  // to 4 shows that whole keys are compared.
  ASSERT_EQ(PostKeyed(GoodSubmission(), std::string(Key) + "-a").status, 200);
  ASSERT_EQ(PostKeyed(GoodSubmission(), std::string(Key) + "-b").status, 200);
  EXPECT_EQ(Service().Reviews().All().size(), 4u);
}

TEST_F(IdempotencyTest, AKeyReusedForAnotherSubmissionOrUnusableIsRefusedAndStoresNothing) {
  ASSERT_EQ(PostKeyed(GoodSubmission(), Key).status, 200);
  ASSERT_EQ(Service().Reviews().All().size(), 1u);

  nlohmann::ordered_json other = GoodSubmission();
  // 130 is still above the item value of 10, so the 422 comes from the key having been used with
  // 120.5 and not from a review rule.
  other["cashInfo"]["amount"] = 130;
  const struct {
    const char* what;
    nlohmann::ordered_json submission;
    std::string key;
    int status;
  } cases[] = {
      {"another submission", other, Key, 422},
      {"too long", GoodSubmission("device-3"), std::string(256, 'k'), 400},
      {"blank inside", GoodSubmission("device-3"), "two words", 400},
  };
  for (const auto& c : cases) {
    const Answer answer = PostKeyed(c.submission, c.key);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
  }
  EXPECT_EQ(Service().Reviews().All().size(), 1u);
  // The longest usable key is taken.
  EXPECT_EQ(PostKeyed(GoodSubmission("device-3"), std::string(255, 'k')).status, 200);
  // Together with the 256 character case above this pins the limit: 255 is taken, 256 is not.
  EXPECT_EQ(Service().Reviews().All().size(), 2u);
}

TEST_F(IdempotencyTest, RequestsWithOneKeyAtOnceMakeOneReview) {
  constexpr int Attempts = 8;
  // Sized before the threads start, so each thread writes only its own element and the vector
  // never reallocates under them.
  std::vector<std::optional<nlohmann::json>> answers(Attempts);
  std::vector<std::thread> threads;
  for (int i = 0; i < Attempts; ++i) {
    // The index is captured by value because the loop goes on changing it; the rest is captured by
    // reference, so the threads must be joined before answers is read.
    threads.emplace_back([&, i] { answers[i] = DecryptJson(PostKeyed(GoodSubmission(), Key).body); });
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(Service().Reviews().All().size(), 1u);
  ASSERT_TRUE(answers[0].has_value());
  EXPECT_EQ((*answers[0])["isSuccess"], true);
  for (const auto& answer : answers) EXPECT_EQ(answer, answers[0]);
}

TEST_F(IdempotencyTest, AKeyOutlivesARestartOfTheService) {
  const auto first = DecryptJson(PostKeyed(GoodSubmission(), Key).body);
  ASSERT_TRUE(first.has_value());
  // The fixture destroys the old service and opens a new one on the same database path, so the
  // first answer can only come back from what was stored there.
  StartService();
  EXPECT_EQ(DecryptJson(PostKeyed(GoodSubmission(), Key).body), first);
  EXPECT_EQ(Service().Reviews().All().size(), 1u);
}

}  // namespace
}  // namespace Services::Testing
