/*
 * Starts the redeem service on bad options, damaged databases, an older database and a busy port,
 * and checks what happens to the files. A wrong setting or a database of a newer schema must end
 * in a StartError and leave the file as it was. A damaged database is renamed and replaced, and
 * one of the first schema is opened with its reviews kept. The files are prepared by hand or
 * through SQLite before the service starts, and their bytes are read before and after to show what
 * was touched.
 */
#include "RedeemTestSupport.h"

#include "services/common/StartError.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace Services::Testing {
namespace {

// Binary mode keeps the bytes exactly as given, which the comparisons below rely on. The stream is
// closed at the end of the statement, so the service finds the whole file.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text and raises no error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(RedeemStartTest, RefusesToStartWithAClearErrorAndLeavesFilesAlone) {
  TempFolder folder;
  // A store of a newer schema is refused, not taken for damage.
  const std::filesystem::path newer = folder.Path() / "newer.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(newer.string().c_str(), &db), SQLITE_OK);
    // An EXPECT, so that the database is closed below even if this fails. Setting the version
    // writes a real database file that differs only in its number.
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string newerBytes = ReadFile(newer);
  WriteFile(folder.Path() / "broken.json", "{\"isSuccess\": tru");
  WriteFile(folder.Path() / "rules.json", R"({"refuseBelowItemValue": "yes"})");
  // The name lacks a letter of requireConditions; such a key must be reported and not skipped, or
  // the rule would silently keep its default.
  WriteFile(folder.Path() / "typo.json", R"({"requireConditons": true})");

  using Edit = void (*)(RedeemServiceOptions&, const std::filesystem::path&);
  const struct {
    const char* what;
    Edit edit;
    // Only a part of the expected message, so the rest of the wording may change freely.
    const char* message;
  } cases[] = {
      {"short key", [](auto& o, const auto&) { o.key = "short"; }, "16 characters"},
      {"missing data", [](auto& o, const auto& dir) { o.dataDir = dir / "nowhere"; }, "cannot read the redeem configuration"},
      {"broken config", [](auto& o, const auto& dir) { o.configFile = dir / "broken.json"; }, "not valid JSON"},
      {"mistyped rule", [](auto& o, const auto& dir) { o.rulesFile = dir / "rules.json"; }, "must be a boolean"},
      {"unknown rule", [](auto& o, const auto& dir) { o.rulesFile = dir / "typo.json"; }, "unknown review rule"},
      {"newer database", [](auto& o, const auto& dir) { o.databasePath = dir / "newer.sqlite"; },
       "written by a newer version"},
      {"unknown fault endpoint", [](auto& o, const auto&) { o.faults["/nowhere"] = Fault{.status = 500}; },
       "no endpoint /nowhere"},
  };
  for (const auto& c : cases) {
    RedeemServiceOptions options;
    // Set before the edit, so that a case changes just one thing and the newer database case can
    // replace this path.
    options.databasePath = folder.Path() / "reviews.sqlite";
    c.edit(options, folder.Path());
    try {
      RedeemService service(options);
      // Reached only when the constructor returned, which is the failure here. An exception of
      // another type is not caught below and fails the test as well.
      ADD_FAILURE() << c.what << " started";
    } catch (const StartError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
  // Compared once after all cases: the refused start must not have changed a single byte of the
  // newer store.
  EXPECT_EQ(ReadFile(newer), newerBytes);
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // such as "reviews.sqlite.damaged-".
    if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

TEST(RedeemStartTest, ADamagedStoreIsMovedAsideAndTheServiceStartsOnAFreshOne) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"garbage", [](const auto& file) { WriteFile(file, std::string(4096, 'x')); }},
      {"pages overwritten",
       [](const auto& file) {
         { RedeemService made(RedeemServiceOptions{.databasePath = file}); }
         // The service in the block above is already destroyed, so the file is read after it was
         // closed.
         std::string bytes = ReadFile(file);
         // Makes sure there is content beyond the header to damage; on a failure only this lambda
         // is left.
         ASSERT_GT(bytes.size(), 4096u);
         // The header stays, so the file still claims to be a database.
         for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
         WriteFile(file, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "stand-in" / "reviews.sqlite";
    // The garbage case writes the file directly, so its folder has to exist first.
    std::filesystem::create_directories(file.parent_path());
    c.damage(file);
    // Read after the damage and before the start, to compare with the file that is moved aside.
    const std::string damaged = ReadFile(file);

    // An optional, so the service can be made inside the assertion and destroyed by reset()
    // further down.
    std::optional<RedeemService> service;
    ASSERT_NO_THROW(service.emplace(RedeemServiceOptions{.databasePath = file}));
    const auto aside = MovedAside(file.parent_path(), "reviews.sqlite");
    ASSERT_EQ(aside.size(), 1u);
    // The damaged bytes must survive the move unchanged, so that they can still be examined or
    // recovered.
    EXPECT_EQ(ReadFile(aside[0]), damaged);

    Client client(service->Port());
    const auto answer = client.PostEncrypted("/submitV2", GoodSubmission());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["isSuccess"], true);
    EXPECT_EQ(service->Reviews().All().size(), 1u);
    // Closes the database before a second service opens the same file.
    service.reset();
    // The fresh store is a sound one: the next start keeps it.
    RedeemService again(RedeemServiceOptions{.databasePath = file});
    EXPECT_EQ(again.Reviews().All().size(), 1u);
    // Still one: the second start moved nothing aside, so the fresh store was taken as it is.
    EXPECT_EQ(MovedAside(file.parent_path(), "reviews.sqlite").size(), 1u);
  }
}

TEST(RedeemStartTest, AStoreOfTheFirstSchemaOpensWithItsReviewsAndTakesKeys) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "reviews.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The first schema, with version 1 and one review. It has no place for an idempotency key, so
    // the keyed requests below depend on the service bringing the store up to date. Leave this
    // text as it is when the schema changes, since it represents stores that already exist.
    const char* firstSchema = R"(
      CREATE TABLE reviews (id INTEGER PRIMARY KEY AUTOINCREMENT, review_id TEXT UNIQUE, received_at INTEGER NOT NULL,
        server_day TEXT NOT NULL, device_id TEXT NOT NULL, game_id TEXT NOT NULL, package_name TEXT NOT NULL,
        item_currency TEXT NOT NULL, item_name TEXT NOT NULL, item_value REAL NOT NULL, amount REAL NOT NULL,
        account_masked TEXT NOT NULL, email_masked TEXT NOT NULL, accepted INTEGER NOT NULL, reason TEXT NOT NULL,
        request_json TEXT NOT NULL);
      INSERT INTO reviews VALUES (1, '1', 1700000000, '2023-11-14', 'device-0', 'noteswipe', 'p', 'USD', 'paypal_10',
        10, 20, 'p***m', 'c***g', 1, '', '{}');
      PRAGMA user_version = 1;)";
    EXPECT_EQ(sqlite3_exec(db, firstSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  RedeemService service(RedeemServiceOptions{.databasePath = file});
  ASSERT_EQ(service.Reviews().All().size(), 1u);
  EXPECT_EQ(service.Reviews().All()[0].reviewId, "1");
  // An older schema must not be mistaken for damage.
  EXPECT_TRUE(MovedAside(folder.Path(), "reviews.sqlite").empty());

  // The library's client is used directly because the support Client cannot send a header.
  httplib::Client client("127.0.0.1", service.Port());
  const httplib::Headers keyed = {{"Idempotency-Key", "0f3c9a51d2e84b7a9c1d5e6f7a8b9c0d"}};
  const auto first = client.Post("/submitV2", keyed, Encrypt(GoodSubmission().dump()), "text/plain");
  const auto second = client.Post("/submitV2", keyed, Encrypt(GoodSubmission().dump()), "text/plain");
  // Checked before the results are dereferenced, since a failed request holds no response.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(DecryptJson(first->body), DecryptJson(second->body));
  // The old review plus one for the two posts, which share a key.
  EXPECT_EQ(service.Reviews().All().size(), 2u);
}

TEST(RedeemStartTest, BusyPortIsAStartError) {
  // Must stay alive until the end of the test, because it is what keeps the port busy.
  const RedeemService first{RedeemServiceOptions{}};
  RedeemServiceOptions options;
  // Port() gives the port the first service is listening on, so the second asks for one that is
  // taken.
  options.port = first.Port();
  EXPECT_THROW(RedeemService second(options), StartError);
}

}  // namespace
}  // namespace Services::Testing
