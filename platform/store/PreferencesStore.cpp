#include "platform/store/PreferencesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"

namespace Engine {

namespace {

// A prepared statement, finalised on every path out.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    _result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(_statement); }

  bool Prepared() const { return _result == SQLITE_OK && _statement != nullptr; }
  sqlite3_stmt* Get() const { return _statement; }

  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindValue(int index, const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int64(_statement, index, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(_statement, index, static_cast<double>(*f));
    } else {
      BindText(index, std::get<std::string>(value));
    }
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(_statement); }
  void Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }

 private:
  sqlite3_stmt* _statement = nullptr;
  int _result = SQLITE_ERROR;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The first column of the first row of a one-row pragma.
bool PragmaText(sqlite3* db, const char* sql, std::string& value, std::string& error) {
  Statement statement(db, sql);
  if (!statement.Prepared() || statement.Step() != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return false;
  }
  value = ColumnText(statement.Get(), 0);
  return true;
}

std::string TimeSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace

void PreferencesStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PreferencesStore::PreferencesStore(std::filesystem::path file) : _file(std::move(file)) { Open(); }

// A normal close keeps what was written; only a crash loses the changes since the last commit.
PreferencesStore::~PreferencesStore() {
  if (HasPendingChanges()) Commit();
}

void PreferencesStore::Open() {
  std::string error;
  if (TryOpen(_file, error)) return;
  std::error_code ec;
  if (std::filesystem::exists(_file, ec)) {
    MoveAside(error);
    if (TryOpen(_file, error)) return;
  }
  Log::Error("preferences store " + _file.string() + " cannot be used (" + error +
             "); preferences are kept in memory only and will not persist");
  _state = OpenState::InMemory;
  _values.clear();
  std::string memoryError;
  if (!TryOpen(":memory:", memoryError)) Log::Error("in-memory preferences store failed: " + memoryError);
}

bool PreferencesStore::TryOpen(const std::filesystem::path& file, std::string& error) {
  _db.reset();
  _values.clear();
  const bool inMemory = file == ":memory:";
  if (!inMemory) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // SQLite would take an empty file for a new database; here it means the data was lost, which
    // is reported like damage. An empty file beside a journal is left to SQLite's recovery.
    const auto size = [&ec](const std::filesystem::path& path) {
      return std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    };
    if (std::filesystem::is_regular_file(file, ec) && size(file) == 0 && size(WithSuffix(file, "-wal")) == 0) {
      error = "the file is empty";
      return false;
    }
  }
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : "cannot allocate the database";
    return false;
  }
  std::string value;
  if (!inMemory) {
    // The journal mode pragma is the first read of the file, so it is where a file that is not
    // a database shows itself.
    if (!PragmaText(db.get(), "PRAGMA journal_mode=WAL", value, error)) return false;
    if (value != "wal") {
      error = "cannot switch to write-ahead logging (" + value + ")";
      return false;
    }
  }
  // FULL: a finished Commit survives power loss, not only a crash of the process.
  if (!Execute(db.get(), "PRAGMA synchronous=FULL", error)) return false;
  if (!PragmaText(db.get(), "PRAGMA quick_check", value, error)) return false;
  if (value != "ok") {
    error = "integrity check failed: " + value;
    return false;
  }
  // No declared type for value: each entry keeps the type it was written with.
  if (!Execute(db.get(), "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               error)) {
    return false;
  }
  Statement select(db.get(), "SELECT key, value FROM prefs");
  if (!select.Prepared()) {
    error = sqlite3_errmsg(db.get());
    return false;
  }
  std::size_t skipped = 0;
  int step = SQLITE_ROW;
  while ((step = select.Step()) == SQLITE_ROW) {
    std::string key = ColumnText(select.Get(), 0);
    switch (sqlite3_column_type(select.Get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select.Get(), 1);
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
          ++skipped;
        } else {
          _values.insert_or_assign(std::move(key), PrefValue(static_cast<std::int32_t>(number)));
        }
        break;
      }
      case SQLITE_FLOAT:
        _values.insert_or_assign(std::move(key), PrefValue(static_cast<float>(sqlite3_column_double(select.Get(), 1))));
        break;
      case SQLITE_TEXT:
        _values.insert_or_assign(std::move(key), PrefValue(ColumnText(select.Get(), 1)));
        break;
      default:
        ++skipped;
    }
  }
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db.get());
    _values.clear();
    return false;
  }
  if (skipped > 0) {
    Log::Warning("preferences store " + file.string() + ": " + std::to_string(skipped) +
                 " entries of an unknown type were ignored");
  }
  _db = std::move(db);
  return true;
}

void PreferencesStore::MoveAside(const std::string& reason) {
  _db.reset();
  std::string suffix = ".damaged-" + TimeSuffix();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(WithSuffix(_file, suffix), ec); ++n) {
    suffix = ".damaged-" + TimeSuffix() + "-" + std::to_string(n);
  }
  const std::filesystem::path aside = WithSuffix(_file, suffix);
  std::filesystem::rename(_file, aside, ec);
  if (ec) {
    Log::Error("preferences store " + _file.string() + " is unreadable (" + reason + ") and cannot be moved aside: " +
               ec.message());
    return;
  }
  // The journal files belong to the damaged database, not to the fresh one.
  for (const char* journal : {"-wal", "-shm"}) {
    const std::filesystem::path from = WithSuffix(_file, journal);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(aside, journal), ec);
  }
  _movedAside = aside;
  _state = OpenState::Recovered;
  Log::Warning("preferences store " + _file.string() + " is unreadable (" + reason + "); moved aside to " +
               aside.string() + " and starting with empty preferences");
}

std::optional<PrefValue> PreferencesStore::Find(std::string_view key) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  const auto* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PreferencesStore::Put(std::string_view key, PrefValue value) {
  _values.insert_or_assign(std::string(key), value);
  _pending.insert_or_assign(std::string(key), std::move(value));
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("preferences: NaN cannot be stored; key \"" + std::string(key) + "\" keeps its value");
    return;
  }
  Put(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PreferencesStore::DeleteKey(std::string_view key) {
  if (const auto it = _values.find(key); it != _values.end()) _values.erase(it);
  _pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferencesStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  _clearAll = true;
}

bool PreferencesStore::Commit() {
  if (!HasPendingChanges()) return true;
  if (!_db) return false;
  std::string error;
  const bool began = Execute(_db.get(), "BEGIN IMMEDIATE", error);
  if (!began || !WritePending(error) || !Execute(_db.get(), "COMMIT", error)) {
    if (began) {
      std::string ignored;
      Execute(_db.get(), "ROLLBACK", ignored);
    }
    // Commits are tried every changed frame: report a lasting failure once, not sixty times a second.
    if (!_commitFailing) Log::Error("preferences commit failed: " + error + " (changes kept for the next commit)");
    _commitFailing = true;
    return false;
  }
  if (_commitFailing) Log::Info("preferences commit works again");
  _commitFailing = false;
  _pending.clear();
  _clearAll = false;
  return true;
}

bool PreferencesStore::WritePending(std::string& error) {
  sqlite3* db = _db.get();
  if (_clearAll && !Execute(db, "DELETE FROM prefs", error)) return false;
  Statement upsert(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
  Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Prepared() || !erase.Prepared()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  for (const auto& [key, value] : _pending) {
    Statement& statement = value ? upsert : erase;
    statement.BindText(1, key);
    if (value) statement.BindValue(2, *value);
    if (statement.Step() != SQLITE_DONE) {
      error = sqlite3_errmsg(db);
      return false;
    }
    statement.Reset();
  }
  return true;
}

}  // namespace Engine
