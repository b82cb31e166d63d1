/*
 * Submits cash-out requests to a running redeem service over HTTP and compares its answers with
 * what it stored and logged. A test usually edits the request from GoodSubmission, sends it
 * through Submit, and reads the resulting rows from the SQLite file with ReadRows. Order matters
 * within a test: rows come back in the order of their ids, and an accepted request makes a later
 * one for the same device and item fail until the server day changes. The race test goes around
 * Submit and gives each thread a client of its own.
 */
#include "RedeemTestSupport.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <thread>

namespace Services::Testing {
namespace {

using Json = nlohmann::ordered_json;

// One row of the reviews table. The member order has to match the column order of the SELECT in
// ReadRows, because rows are built there by position.
struct StoredRow {
  std::string reviewId;
  bool accepted = false;
  std::string reason;
  std::string account;
  std::string email;
  std::string itemName;
  std::string serverDay;
};

// Read straight from the file, so the test sees what the service really stored.
std::vector<StoredRow> ReadRows(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  // These checks don't stop the function. If opening or preparing fails, the statement stays null,
  // sqlite3_step reports misuse instead of a row, and the caller gets an empty vector along with
  // the recorded failure.
  EXPECT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // IFNULL is needed because a std::string can't be built from the null pointer SQLite returns for
  // a NULL column. The other text columns are read without it, so they must hold values. Sorting
  // by id lets tests address rows by order of submission.
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT IFNULL(review_id, ''), accepted, reason, account_masked, email_masked, "
                               "item_name, server_day FROM reviews ORDER BY id",
                               -1, &statement, nullptr),
            SQLITE_OK);
  std::vector<StoredRow> rows;
  const auto text = [statement](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))); };
  while (sqlite3_step(statement) == SQLITE_ROW) {
    rows.push_back({text(0), sqlite3_column_int(statement, 1) != 0, text(2), text(3), text(4), text(5), text(6)});
  }
  // The statement has to go before the connection: sqlite3_close refuses to close while a prepared
  // statement is still open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class SubmitTest : public RedeemServiceTest {
 protected:
  // Posts the request encrypted and hands back the answer as JSON. The raw answer serves only the
  // failure message. When no usable answer arrives, the failure is recorded and a null Json is
  // returned, since a gtest ASSERT can't be used in a function that returns a value.
  Json Submit(const Json& request) {
    Answer raw;
    const auto answer = Http().PostEncrypted("/submitV2", request, &raw);
    EXPECT_TRUE(answer.has_value()) << raw.status << " " << raw.body;
    return answer ? Json(*answer) : Json();
  }
};

TEST_F(SubmitTest, AcceptedReviewReturnsItsIdAndServerTimeAndIsStored) {
  // The answer keeps its ids and time under "data", next to the isSuccess flag.
  const Json answer = Submit(GoodSubmission());
  ASSERT_EQ(answer["isSuccess"], true) << answer.dump();
  const std::string reviewId = answer["data"]["reviewId"];
  EXPECT_FALSE(reviewId.empty());
  const std::int64_t timestamp = answer["data"]["timestamp"];
  // The answer's time is in seconds of the service's own clock, not the test's. The five seconds
  // allow for the time between answering and this check.
  EXPECT_NEAR(static_cast<double>(timestamp), static_cast<double>(Service().Clock().NowSeconds()), 5.0);

  const std::vector<StoredRow> rows = ReadRows(DatabasePath());
  // An ASSERT, because the lines below index rows[0] and would read past the end of an empty
  // vector.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].accepted);
  EXPECT_EQ(rows[0].reviewId, reviewId);
  EXPECT_EQ(rows[0].itemName, "paypal_10");
  // Personal texts are kept masked only.
  EXPECT_EQ(rows[0].account, "p***************m");
  // First and last characters stay and one star stands for each character between them, so the
  // length remains visible.
  EXPECT_EQ(rows[0].email, "c*****************g");
}

TEST_F(SubmitTest, EachRuleRefusesAndTheRefusalIsStored) {
  using Edit = std::function<void(Json&)>;
  // Each case makes one edit to a good submission and names the exact message expected, so
  // changing the wording of a rule means changing it here too.
  const struct {
    const char* what;
    Edit edit;
    const char* reason;
  } cases[] = {
      {"amount below the item value", [](Json& r) { r["cashInfo"]["amount"] = 9.5; }, "amount 9.5 is below the item value 10"},
      {"claimed value not the item's", [](Json& r) { r["cashInfo"]["itemValue"] = 1; }, "item value 1 is not the value 10 of paypal_10"},
      {"unknown item", [](Json& r) { r["cashInfo"]["itemName"] = "paypal_1"; }, "unknown item paypal_1 of USD"},
      {"unknown currency", [](Json& r) { r["cashInfo"]["itemCurrency"] = "EUR"; }, "unknown currency EUR"},
      {"active days short", [](Json& r) { r["achievement"]["RDM_active_day"] = "0"; },
       "condition active_day not met: 0 moreThan 1"},
      {"level short", [](Json& r) { r["achievement"]["RDM_cp_level"] = "4"; }, "condition cp_level not met: 4 moreThan 5"},
      {"ads short", [](Json& r) { r["achievement"].erase("RDM_show_ad_number"); },
       "condition show_ad_number not met: 0 moreThan 5"},
      {"blank account", [](Json& r) { r["cashInfo"]["paypalAccount"] = "   "; }, "the payout account is empty"},
      {"bad e-mail", [](Json& r) { r["cashInfo"]["email"] = " contact@example.org"; }, "the e-mail address is not valid"},
      {"whole balance below minimum",
       [](Json& r) {
         // Amount and claimed value are lowered together to 9.5, so the two agree and the minimum
         // of 10 is what the answer complains about.
         r["cashInfo"]["itemName"] = "AllAmount";
         r["cashInfo"]["amount"] = 9.5;
         r["cashInfo"]["itemValue"] = 9.5;
       },
       "the whole balance 9.5 is below the minimum 10"},
      {"missing cash info", [](Json& r) { r.erase("cashInfo"); }, "malformed submission: cashInfo must be an object"},
      {"amount as text", [](Json& r) { r["cashInfo"]["amount"] = "120"; }, "malformed submission: cashInfo.amount must be a number"},
  };
  std::size_t refusals = 0;
  for (const auto& c : cases) {
    // A device id per case keeps the cases apart, so the once-a-day rule for a device and item
    // can't mix into their results.
    Json request = GoodSubmission("device-" + std::string(c.what));
    c.edit(request);
    const Json answer = Submit(request);
    EXPECT_EQ(answer["isSuccess"], false) << c.what;
    // value() with a default turns a missing msg into an empty string, which then fails the
    // comparison with the case's name instead of throwing.
    EXPECT_EQ(answer.value("msg", ""), c.reason) << c.what;
    EXPECT_FALSE(answer.contains("data")) << c.what;
    // rfind with position 0 is a starts-with test. Two of the twelve reasons begin with
    // "malformed", so refusals ends at 10, the number of rows expected below.
    if (std::string_view(c.reason).rfind("malformed", 0) != 0) ++refusals;
  }
  // Malformed submissions are answered but are no reviews; every real refusal is kept, without
  // a review id.
  const std::vector<StoredRow> rows = ReadRows(DatabasePath());
  ASSERT_EQ(rows.size(), refusals);
  for (const StoredRow& row : rows) {
    EXPECT_FALSE(row.accepted);
    // ReadRows turns NULL into an empty string, so this holds for a row without an id in either
    // form.
    EXPECT_EQ(row.reviewId, "");
    EXPECT_FALSE(row.reason.empty());
  }
}

TEST_F(SubmitTest, WholeBalanceAndOtherCurrenciesAreAccepted) {
  // Both requests come from the same default device. They don't block each other because the daily
  // rule looks at device and item together, and the items differ.
  Json all = GoodSubmission();
  all["cashInfo"]["itemName"] = "AllAmount";
  all["cashInfo"]["itemValue"] = 120.5;
  EXPECT_EQ(Submit(all)["isSuccess"], true);

  Json gift = GoodSubmission();
  // The whole cashInfo object is replaced, so nothing of the default PayPal item is left. The
  // amount of 31 covers the item value of 30.
  gift["cashInfo"] = {{"amount", 31}, {"paypalAccount", "a@b.co"}, {"email", "a@b.co"},
                      {"itemName", "gift_earbuds"}, {"itemValue", 30}, {"itemCurrency", "GIFT"}};
  EXPECT_EQ(Submit(gift)["isSuccess"], true);
}

TEST_F(SubmitTest, SameDeviceAndItemTwiceInADayIsRefusedUntilTheNextServerDay) {
  const Json first = Submit(GoodSubmission("device-a"));
  ASSERT_EQ(first["isSuccess"], true);
  const Json again = Submit(GoodSubmission("device-a"));
  EXPECT_EQ(again["isSuccess"], false);
  EXPECT_EQ(again["msg"], "this device already cashed out paypal_10 today");
  // Another device, and the same device on the next server day, may.
  EXPECT_EQ(Submit(GoodSubmission("device-b"))["isSuccess"], true);
  // Exactly 86400 seconds ahead lands on the next day whatever the hour the test runs at.
  Service().Clock().SetOffsetSeconds(24 * 60 * 60);
  const Json tomorrow = Submit(GoodSubmission("device-a"));
  EXPECT_EQ(tomorrow["isSuccess"], true);
  EXPECT_NE(tomorrow["data"]["reviewId"], first["data"]["reviewId"]);

  const std::vector<StoredRow> rows = ReadRows(DatabasePath());
  // Rows by index: 0 is the first request, 1 the refused repeat, 2 the other device and 3 the
  // request of the next day.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[1].accepted);
  EXPECT_NE(rows[0].serverDay, rows[3].serverDay);
}

TEST_F(SubmitTest, ConcurrentCashOutsOfOneDeviceAndItemAcceptExactlyOne) {
  constexpr int Attempts = 16;
  // Encrypted once before the threads start. They all read the same body, so the requests are
  // identical.
  const std::string body = Encrypt(GoodSubmission("device-racing").dump());
  std::vector<std::thread> threads;
  std::atomic<int> ready = 0;
  std::atomic<int> accepted = 0;
  std::atomic<int> refused = 0;
  for (int i = 0; i < Attempts; ++i) {
    // The lambda captures the counters and the body by reference, which is valid because the
    // threads are joined before those locals go out of scope.
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", Service().Port());
      client.set_keep_alive(true);
      client.Get("/timestamp");  // connected before the race starts
      // Start gate: no thread posts until all 16 have connected and counted themselves, which
      // makes the posts overlap as closely as possible.
      ++ready;
      while (ready < Attempts) std::this_thread::yield();
      const auto result = client.Post("/submitV2", body, "text/plain");
      const auto answer = result ? DecryptJson(result->body) : std::nullopt;
      // A request without a readable answer raises neither counter. The final counts of 1 and 15
      // therefore also show that all 16 requests were answered.
      if (answer && (*answer)["isSuccess"] == true) ++accepted;
      if (answer && (*answer)["isSuccess"] == false) ++refused;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(refused, Attempts - 1);
}

TEST_F(SubmitTest, ReviewIdsAreNeverReusedAcrossRestarts) {
  // Converting to std::string throws if the id is missing, so a refused submission fails the test
  // here.
  const std::string first = Submit(GoodSubmission("device-a"))["data"]["reviewId"];
  // Starts the service anew over the same database file. The two rows counted at the end show that
  // the first review survived.
  StartService();
  const std::string second = Submit(GoodSubmission("device-b"))["data"]["reviewId"];
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadRows(DatabasePath()).size(), 2u);
}

TEST_F(SubmitTest, ServiceLogShowsReadableJsonWithAccountAndEmailMaskedAndNeverTheKey) {
  // Drops earlier lines, so the checks below can match only what this submission logs.
  Engine::Log::ClearRecent();
  Json request = GoodSubmission("3b6a728a-ba4f-43c0-b23b-16a550a90bc8");
  request["idfa"] = "8a88b285-fa86-4569-92ef-75d73fb17a5b";
  request["cashInfo"]["paypalAccount"] = "someone.private@example.com";
  request["cashInfo"]["email"] = "hidden.mail@example.net";
  Submit(request);
  // The match covers the start of the JSON as well, so it depends on gameId being the first key
  // logged.
  EXPECT_TRUE(Engine::Log::RecentContains("redeem: POST /submitV2 request {\"gameId\":\"noteswipe\""));
  EXPECT_TRUE(Engine::Log::RecentContains("\"paypalAccount\":\"s*************************m\""));
  EXPECT_TRUE(Engine::Log::RecentContains("\"email\":\"h*********************t\""));
  EXPECT_TRUE(Engine::Log::RecentContains("redeem: POST /submitV2 answer 200 {\"isSuccess\":true"));
  // Ids are cut to their first four characters, an ellipsis and the full length: a 36-character id
  // starting with 3b6a shows as 3b6a, the ellipsis and (36). The match also needs idfa to follow
  // deviceId directly.
  EXPECT_TRUE(Engine::Log::RecentContains("\"deviceId\":\"3b6a\u2026(36)\",\"idfa\":\"8a88\u2026(36)\""));
  // Pieces from the middle of each value are searched for, since the masked forms rightly contain
  // the beginnings. For the ids these are the characters just after the four that are shown.
  for (const char* secret : {"someone.private", "hidden.mail", "Kq8kHa1uIj6pCb5N", "728a-ba4f", "b285-fa86"}) {
    EXPECT_FALSE(Engine::Log::RecentContains(secret)) << secret;
  }
}

}  // namespace
}  // namespace Services::Testing
