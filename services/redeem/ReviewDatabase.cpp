/*
 * Stores reviews and their idempotency keys in SQLite over one connection, which the public
 * methods share under _mutex. The constructor opens the file, checks its version and pages and
 * creates the schema; a damaged file is moved aside and a fresh one opened. Store writes a review
 * and its key in one transaction, so neither exists without the other. All and FindByKey read rows
 * back through Select. After the start, a failed statement surfaces as std::runtime_error with
 * SQLite's message.
 */
#include "services/redeem/ReviewDatabase.h"

#include "platform/log/Log.h"
#include "platform/store/DamagedFile.h"
#include "services/common/StartError.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Services {

namespace {

// Lets a statement be finalized on every way out, including the throws between preparing and
// finishing it.
struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// A file that is no database, or one whose pages no longer check out.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs on every open, so each statement must tolerate what already exists. Refused reviews keep a
// NULL review_id, which UNIQUE allows any number of times. UNIQUE on review_row ties a review to
// at most one key, and the index serves the lookup in AcceptedOnDay.
constexpr const char* CreateSchema = R"(
CREATE TABLE IF NOT EXISTS reviews (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  review_id TEXT UNIQUE,
  received_at INTEGER NOT NULL,
  server_day TEXT NOT NULL,
  device_id TEXT NOT NULL,
  game_id TEXT NOT NULL,
  package_name TEXT NOT NULL,
  item_currency TEXT NOT NULL,
  item_name TEXT NOT NULL,
  item_value REAL NOT NULL,
  amount REAL NOT NULL,
  account_masked TEXT NOT NULL,
  email_masked TEXT NOT NULL,
  accepted INTEGER NOT NULL,
  reason TEXT NOT NULL,
  request_json TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS reviews_by_device_day ON reviews (device_id, item_currency, item_name, server_day);
CREATE TABLE IF NOT EXISTS idempotency_keys (
  idempotency_key TEXT PRIMARY KEY,
  review_row INTEGER NOT NULL UNIQUE REFERENCES reviews (id),
  received_at INTEGER NOT NULL
);
)";

// Select reads these columns by position, 0 for id to 15 for request_json, so a change of order
// here needs the same change there. The trailing space separates the clause that Select appends.
constexpr const char* SelectReviews =
    "SELECT id, review_id, received_at, server_day, device_id, game_id, package_name, item_currency, item_name, "
    "item_value, amount, account_masked, email_masked, accepted, reason, request_json FROM reviews ";

// SQL NULL becomes empty text; constructing a std::string from the null pointer would be
// undefined. The review_id of a refused review arrives this way.
std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

}  // namespace

// An empty path gives an in-memory database, whose reviews end with the connection.
ReviewDatabase::ReviewDatabase(const std::filesystem::path& file) {
  std::string name = ":memory:";
  if (!file.empty()) {
    // A failure to create the folders is not reported here, because opening the file right after
    // fails and names it.
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    name = file.string();
  }
  try {
    Open(name);
  } catch (const DamagedStore& damage) {
    // Closes the connection before the file is moved, since some systems do not let an open file
    // be renamed.
    _db.reset();
    // The stand-in's reviews are a development record: a store that no longer reads is kept
    // aside for a look and the service starts on a fresh one rather than not at all.
    const Engine::MovedAside moved = Engine::MoveAsideDamaged(file);
    if (!moved) throw StartError("cannot use the review database " + name + ": " + damage.what() +
                                 "; moving it aside failed: " + moved.error);
    // SQLite finds these companions by the database's name, so ones left behind would be taken to
    // belong to the new file. One that does not exist is no error.
    for (const char* companion : {"-wal", "-shm"}) {
      std::filesystem::path leftover = file;
      leftover += companion;
      std::error_code ignored;
      std::filesystem::remove(leftover, ignored);
    }
    Engine::Log::Warning("the review database " + name + " is damaged (" + damage.what() + "): moved aside to " +
                         moved.path.string() + "; starting with an empty one");
    Open(name);
  }
}

void ReviewDatabase::Open(const std::string& name) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails, and it must be closed all the
  // same, so _db takes it before the result is checked.
  _db.reset(db);
  if (opened != SQLITE_OK) {
    // The handle is null only when SQLite could not allocate it, and then the text has to come
    // from the code alone.
    throw StartError("cannot open the review database " + name + ": " +
                     (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened)));
  }
  // Waits up to two seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(db, 2000);
  try {
    // Reading the version is the first access, so a file that is no database fails here.
    if (Pragma("user_version") > SchemaVersion) {
      throw std::runtime_error("it was written by a newer version (schema " + std::to_string(Pragma("user_version")) +
                               ")");
    }
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the message.
    if (const std::string check = PragmaText("quick_check"); check != "ok") throw DamagedStore(check);
    if (name != ":memory:") Execute("PRAGMA journal_mode=WAL");
    Execute(CreateSchema);
    // Marks the file for the check above. Raising SchemaVersion alone changes no table that
    // exists, because CREATE TABLE IF NOT EXISTS leaves it as it is.
    Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
  } catch (const DamagedStore&) {
    // DamagedStore is itself a runtime_error, so it needs this earlier handler; the next one could
    // turn it into a StartError and the constructor would not move the file aside.
    throw;
  } catch (const std::runtime_error& error) {
    // Only these two codes mean a damaged file. Other problems, such as a lock or a newer schema,
    // stop the start and leave the file in its place.
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw DamagedStore(error.what());
    throw StartError("cannot use the review database " + name + ": " + error.what());
  }
}

// Returns the first column of the first row. The name is joined into the SQL, so pass fixed text
// only.
std::string ReviewDatabase::PragmaText(const char* pragma) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(_db.get(), (std::string("PRAGMA ") + pragma).c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(_db.get()));
  // Owned from here on. A failed prepare leaves raw null, so the throw above leaks nothing.
  const Statement statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(_db.get()));
  return Text(raw, 0);
}

int ReviewDatabase::Pragma(const char* pragma) { return std::atoi(PragmaText(pragma).c_str()); }

ReviewDatabase::~ReviewDatabase() = default;

void ReviewDatabase::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The message belongs to SQLite, so it is copied before being freed and thrown.
    const std::string error = message != nullptr ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(error);
  }
}

// Counts accepted reviews only, matching all four texts exactly. The lock covers this one query; a
// caller that acts on the count must itself keep other reviews out until it has stored its own.
int ReviewDatabase::AcceptedOnDay(const std::string& deviceId, const std::string& currency,
                                  const std::string& itemName, const std::string& serverDay) {
  std::lock_guard lock(_mutex);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(_db.get(),
                         "SELECT COUNT(*) FROM reviews WHERE device_id = ?1 AND item_currency = ?2 AND "
                         "item_name = ?3 AND server_day = ?4 AND accepted = 1",
                         -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(_db.get()));
  const Statement statement(raw);
  // Parameters count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the text,
  // and binding keeps quotes in it from being read as SQL.
  sqlite3_bind_text(raw, 1, deviceId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 2, currency.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 3, itemName.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 4, serverDay.c_str(), -1, SQLITE_TRANSIENT);
  // COUNT(*) yields a row even when nothing matches, so anything else is an error and not a zero.
  if (sqlite3_step(raw) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(_db.get()));
  return sqlite3_column_int(raw, 0);
}

std::string ReviewDatabase::Store(const ReviewRecord& record, const std::string& idempotencyKey) {
  std::lock_guard lock(_mutex);
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
  // through. It stands before the try because a failed BEGIN leaves nothing to roll back.
  Execute("BEGIN IMMEDIATE");
  try {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_db.get(),
                           "INSERT INTO reviews (received_at, server_day, device_id, game_id, package_name, "
                           "item_currency, item_name, item_value, amount, account_masked, email_masked, accepted, "
                           "reason, request_json) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                           -1, &raw, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(_db.get()));
    Statement insert(raw);
    sqlite3_bind_int64(raw, 1, record.receivedAt);
    int column = 2;
    // Fills parameters 2 to 7, so this list must follow the order of the INSERT's columns; the
    // numbered binds continue at 8.
    for (const std::string* text : {&record.serverDay, &record.deviceId, &record.gameId, &record.packageName,
                                    &record.itemCurrency, &record.itemName}) {
      sqlite3_bind_text(raw, column++, text->c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_bind_double(raw, 8, record.itemValue);
    sqlite3_bind_double(raw, 9, record.amount);
    sqlite3_bind_text(raw, 10, record.accountMasked.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 11, record.emailMasked.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(raw, 12, record.accepted ? 1 : 0);
    sqlite3_bind_text(raw, 13, record.reason.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 14, record.requestJson.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db.get()));
    insert.reset();
    std::string reviewId;
    // Read before the key is inserted, because that insert would replace the last row id. _mutex
    // keeps other threads' inserts out in between.
    const sqlite3_int64 row = sqlite3_last_insert_rowid(_db.get());
    // The public id is the row id as text, row 17 giving "17", and is known only after the insert,
    // hence the second statement. A refused review keeps NULL and returns empty text.
    if (record.accepted) {
      reviewId = std::to_string(row);
      if (sqlite3_prepare_v2(_db.get(), "UPDATE reviews SET review_id = ?1 WHERE id = ?2", -1, &raw, nullptr) !=
          SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(_db.get()));
      const Statement update(raw);
      sqlite3_bind_text(raw, 1, reviewId.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(raw, 2, row);
      if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db.get()));
    }
    // The key is the table's primary key, so storing a used one fails and takes the new review
    // back with it; look it up with FindByKey first.
    if (!idempotencyKey.empty()) {
      if (sqlite3_prepare_v2(_db.get(),
                             "INSERT INTO idempotency_keys (idempotency_key, review_row, received_at) VALUES (?1, ?2, ?3)",
                             -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(_db.get()));
      const Statement keyed(raw);
      sqlite3_bind_text(raw, 1, idempotencyKey.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(raw, 2, row);
      sqlite3_bind_int64(raw, 3, record.receivedAt);
      if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db.get()));
    }
    // Inside the try, so a failed commit is rolled back as well.
    Execute("COMMIT");
    return reviewId;
  } catch (...) {
    // Its result is ignored: SQLite may already have ended the transaction itself, and the first
    // error is the one to pass on.
    sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The clause has no parameter, so Select leaves the empty text unbound. Ids grow with each insert,
// which gives the order of storing.
std::vector<ReviewRecord> ReviewDatabase::All() { return Select("ORDER BY id", {}); }

// For an unknown key the subquery is NULL, which equals no id, so the result is empty. As id is
// the primary key, at most one row comes back.
std::optional<ReviewRecord> ReviewDatabase::FindByKey(const std::string& idempotencyKey) {
  std::vector<ReviewRecord> found =
      Select("WHERE id = (SELECT review_row FROM idempotency_keys WHERE idempotency_key = ?1)", idempotencyKey);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

// The clause is joined to the SQL as it stands, so it must be fixed text; a value goes through ?1.
std::vector<ReviewRecord> ReviewDatabase::Select(const char* where, const std::string& parameter) {
  std::lock_guard lock(_mutex);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(_db.get(), (std::string(SelectReviews) + where).c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(_db.get()));
  const Statement statement(raw);
  // Binding to a statement without parameters would be a range error, so the statement is asked
  // first.
  if (sqlite3_bind_parameter_count(raw) > 0) sqlite3_bind_text(raw, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<ReviewRecord> records;
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(raw)) == SQLITE_ROW) {
    ReviewRecord record;
    record.id = sqlite3_column_int64(raw, 0);
    record.reviewId = Text(raw, 1);
    record.receivedAt = sqlite3_column_int64(raw, 2);
    record.serverDay = Text(raw, 3);
    record.deviceId = Text(raw, 4);
    record.gameId = Text(raw, 5);
    record.packageName = Text(raw, 6);
    record.itemCurrency = Text(raw, 7);
    record.itemName = Text(raw, 8);
    record.itemValue = sqlite3_column_double(raw, 9);
    record.amount = sqlite3_column_double(raw, 10);
    record.accountMasked = Text(raw, 11);
    record.emailMasked = Text(raw, 12);
    record.accepted = sqlite3_column_int(raw, 13) != 0;
    record.reason = Text(raw, 14);
    record.requestJson = Text(raw, 15);
    records.push_back(std::move(record));
  }
  // The loop also ends on an error. Throwing here keeps a partly read list from passing as
  // complete.
  if (stepped != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db.get()));
  return records;
}

}  // namespace Services
