/*
 * Wraps SQLite calls so that failures come back as false with a message, and turns rows into typed
 * values. The message is read from the connection directly after the failing call, before the
 * statement's destructor or another call can replace it. Entries and the commit count are checked
 * as they are read, since a column here can hold a value of another type or range than the store
 * uses.
 */
#include "platform/store/SqliteSupport.h"

#include <sqlite3.h>

#include <limits>

namespace Engine::Sqlite {

namespace {

// The text is fetched before its byte count because fetching may convert the value, and the count
// must be that of the converted text. Using the count keeps embedded zero bytes; a NULL column
// gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) {
  // SQL that is empty or just a comment prepares with SQLITE_OK and a null statement, so the
  // pointer is tested as well.
  _prepared = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) == SQLITE_OK &&
              _statement != nullptr;
}

Statement::~Statement() { sqlite3_finalize(_statement); }

void Statement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may end before Step
  // runs. Parameter indexes start at 1.
  sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::BindInt64(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }

void Statement::BindValue(int index, const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int64(_statement, index, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    // Widening to double is exact, so ReadEntries loses no precision when it casts back to float.
    sqlite3_bind_double(_statement, index, static_cast<double>(*f));
  } else {
    BindText(index, std::get<std::string>(value));
  }
}

int Statement::Step() { return sqlite3_step(_statement); }

void Statement::Reset() {
  // Resetting alone keeps the old bindings. Clearing them makes a parameter that is not bound
  // again NULL instead of the previous run's value.
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : sqlite3_errmsg(db);
  // The message was allocated by sqlite3_exec and has been copied into error by now; freeing null
  // is harmless.
  sqlite3_free(message);
  return false;
}

bool QueryText(sqlite3* db, const char* sql, std::string& value, std::string& error) {
  Statement statement(db, sql);
  if (!statement.Prepared() || statement.Step() != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return false;
  }
  value = ColumnText(statement.Get(), 0);
  return true;
}

bool IsWhole(sqlite3* db, std::string& error) {
  std::string value;
  if (!QueryText(db, "PRAGMA integrity_check", value, error)) return false;
  if (value == "ok") return true;
  error = "integrity check failed: " + value;
  return false;
}

bool EnsureSchema(sqlite3* db, std::string& error) {
  // No declared type for value: each entry keeps the type it was written with.
  return Execute(db,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "CREATE TABLE IF NOT EXISTS prefs_generation (generation INTEGER NOT NULL)",
                 error);
}

bool ReadEntries(sqlite3* db, Entries& entries, std::size_t& skipped, std::string& error) {
  entries.clear();
  skipped = 0;
  Statement select(db, "SELECT key, value FROM prefs");
  if (!select.Prepared()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = select.Step()) == SQLITE_ROW) {
    std::string key = ColumnText(select.Get(), 0);
    // The stored type is asked for before the value is fetched, since a fetch may convert the
    // value and leave its type undefined.
    switch (sqlite3_column_type(select.Get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select.Get(), 1);
        // 2147483648, one above the 32-bit maximum, is counted as skipped here, where the cast
        // below would wrap it to a negative number.
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
          ++skipped;
        } else {
          entries.insert_or_assign(std::move(key), PrefValue(static_cast<std::int32_t>(number)));
        }
        break;
      }
      case SQLITE_FLOAT:
        entries.insert_or_assign(std::move(key), PrefValue(static_cast<float>(sqlite3_column_double(select.Get(), 1))));
        break;
      case SQLITE_TEXT:
        entries.insert_or_assign(std::move(key), PrefValue(ColumnText(select.Get(), 1)));
        break;
      default:
        ++skipped;
    }
  }
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    // A read that fails halfway, for example on a damaged page, drops the rows already collected
    // so that a partial set is not taken for the full one.
    entries.clear();
    return false;
  }
  return true;
}

bool ReadGeneration(sqlite3* db, std::uint64_t& generation, std::string& error) {
  Statement select(db, "SELECT generation FROM prefs_generation LIMIT 1");
  if (!select.Prepared()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  const int step = select.Step();
  // A table without a row counts as zero commits; a missing table has already failed at the
  // prepare above.
  if (step == SQLITE_DONE) {
    generation = 0;
    return true;
  }
  if (step != SQLITE_ROW || sqlite3_column_type(select.Get(), 0) != SQLITE_INTEGER ||
      sqlite3_column_int64(select.Get(), 0) < 0) {
    error = step == SQLITE_ROW ? "the commit generation is not a count" : sqlite3_errmsg(db);
    return false;
  }
  generation = static_cast<std::uint64_t>(sqlite3_column_int64(select.Get(), 0));
  return true;
}

bool WriteGeneration(sqlite3* db, std::uint64_t generation, std::string& error) {
  // The fixed rowid 1 makes each write replace the same row, so the count does not pile up as new
  // rows.
  Statement upsert(db, "INSERT OR REPLACE INTO prefs_generation (rowid, generation) VALUES (1, ?1)");
  if (!upsert.Prepared()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  upsert.BindInt64(1, static_cast<std::int64_t>(generation));
  if (upsert.Step() != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

}  // namespace Engine::Sqlite
