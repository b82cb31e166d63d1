#include "platform/store/PreferencesStore.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DamagedFile.h"
#include "platform/store/PrefsBackup.h"
#include "platform/store/SqliteSupport.h"

namespace Engine {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

// The keys whose entries differ between two states, for the log: names only, at most a few.
std::string DifferingKeys(const Sqlite::Entries& a, const Sqlite::Entries& b) {
  constexpr std::size_t Shown = 12;
  std::size_t count = 0;
  std::string names;
  const auto note = [&](const std::string& key) {
    if (count++ < Shown) names += (names.empty() ? "\"" : ", \"") + key + "\"";
  };
  for (const auto& [key, value] : a) {
    const auto other = b.find(key);
    if (other == b.end() || other->second != value) note(key);
  }
  for (const auto& [key, value] : b) {
    if (a.find(key) == a.end()) note(key);
  }
  if (count == 0) return "no key differs";
  return std::to_string(count) + (count == 1 ? " key differs: " : " keys differ: ") + names +
         (count > Shown ? ", ..." : "");
}

std::string Commits(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " commit" : " commits"); }

}  // namespace

void PreferencesStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

PreferencesStore::PreferencesStore(std::filesystem::path file) : _file(std::move(file)) { Open(); }

// A normal close keeps what was written and leaves a fresh backup; only a crash loses the changes
// since the last commit.
PreferencesStore::~PreferencesStore() { Checkpoint(); }

void PreferencesStore::Open() {
  const std::optional<std::uint64_t> counted = CommitCounterFile::Read(CounterFile());
  std::error_code ec;
  const bool existed = std::filesystem::exists(_file, ec);
  std::string error;
  if (existed && TryOpen(_file, error)) {
    if (counted && *counted > _generation) CheckForLostCommits(*counted);
  } else {
    OpenUnreadable(existed, error, counted);
  }
  if (_state == OpenState::InMemory) return;
  AtomicFile::RemoveStaleTemporaries(BackupFile());
  // From here the count follows this file, whatever an older count said.
  if (!_counter.Open(CounterFile()) || !_counter.Write(_generation)) {
    Log::Warning("preferences commit count " + CounterFile().string() +
                 " cannot be written: a lost write-ahead log will not be noticed");
  }
}

// The file is unreadable (existed) or missing: moved aside, then the backup in its place or a
// fresh store; in memory only when no file can be used at all.
void PreferencesStore::OpenUnreadable(bool existed, const std::string& reason,
                                      std::optional<std::uint64_t> counted) {
  std::error_code ec;
  const bool haveBackup = std::filesystem::exists(BackupFile(), ec);
  std::string what = "preferences store " + _file.string();
  if (existed) {
    const std::filesystem::path aside = MoveAside(reason);
    if (!aside.empty()) what += " is unreadable (" + reason + "); moved aside to " + aside.string() + ";";
  } else if (haveBackup) {
    what += " is missing;";
  }
  std::string error = reason;
  if (haveBackup && (!existed || !_movedAside.empty())) {
    // A log left without its database would be replayed onto the restored file.
    for (const char* journal : {"-wal", "-shm"}) {
      const std::filesystem::path stray = WithSuffix(_file, journal);
      if (!existed && std::filesystem::exists(stray, ec)) MoveAsideDamaged(stray);
    }
    const PrefsBackup::Copy copy = PrefsBackup::Read(BackupFile());
    if (copy && Restore(copy.bytes, error)) {
      _state = OpenState::Restored;
      std::string lost = "the commits after it, if any, are lost";
      if (counted && *counted > copy.generation) {
        _lostCommits = *counted - copy.generation;
        lost = "the " + Commits(_lostCommits) + " after it are lost";
      } else if (counted) {
        lost = "nothing after it was lost";
      }
      const std::string entries = std::to_string(_values.size()) + (_values.size() == 1 ? " entry" : " entries");
      Log::Warning(what + " restored " + entries + " from the backup " + BackupFile().string() + " of commit " +
                   std::to_string(copy.generation) + "; " + lost);
      return;
    }
    if (copy) {
      what += " the backup " + BackupFile().string() + " cannot be put in its place (" + error + ");";
    } else {
      const Engine::MovedAside backupAside = MoveAsideDamaged(BackupFile());
      what += " the backup " + BackupFile().string() + " is unreadable" + (existed ? " too (" : " (") + copy.error +
              ")" + (backupAside ? "; moved aside to " + backupAside.path.string() : "") + ";";
    }
    if (counted && *counted > 0) _lostCommits = *counted;
  }
  if (TryOpen(_file, error)) {
    if (existed || haveBackup) Log::Warning(what + " starting with empty preferences");
    if (existed && _state == OpenState::Opened) _state = OpenState::Recovered;
    return;
  }
  Log::Error("preferences store " + _file.string() + " cannot be used (" + error +
             "); preferences are kept in memory only and will not persist");
  _state = OpenState::InMemory;
  _values.clear();
  std::string memoryError;
  if (!TryOpen(":memory:", memoryError)) Log::Error("in-memory preferences store failed: " + memoryError);
}

// SQLite opens a log cut short (or with a damaged frame) as if the missing commits had never
// been: only the count beside the file tells. A backup that is further along than what is left
// is put in its place; otherwise the file is kept, as it holds more than the backup.
void PreferencesStore::CheckForLostCommits(std::uint64_t counted) {
  const std::uint64_t found = _generation;
  const std::string what = "preferences store " + _file.string() + " lost its last " + Commits(counted - found) +
                           " (its write-ahead log was cut or damaged: " + std::to_string(found) + " of " +
                           std::to_string(counted) + " found)";
  PrefsBackup::Copy copy = PrefsBackup::Read(BackupFile());
  if (copy && copy.generation > found) {
    const Sqlite::Entries survived = _values;
    const std::filesystem::path aside = MoveAside("behind its backup");
    std::string error;
    if (!aside.empty() && Restore(copy.bytes, error)) {
      _state = OpenState::Restored;
      _lostCommits = counted - copy.generation;
      Log::Warning(what + "; moved aside to " + aside.string() + " and restored from the backup " +
                   BackupFile().string() + " of commit " + std::to_string(copy.generation) + " (" +
                   DifferingKeys(survived, _values) + "); " + Commits(_lostCommits) + " are lost");
      return;
    }
    Log::Error(what + "; the backup cannot be restored (" + error + "); keeping what is left");
    // What is left goes back where it was; it is still more than nothing.
    std::error_code ec;
    if (!aside.empty()) {
      for (const char* journal : {"", "-wal", "-shm"}) {
        if (std::filesystem::exists(WithSuffix(aside, journal), ec)) {
          std::filesystem::rename(WithSuffix(aside, journal), WithSuffix(_file, journal), ec);
        }
      }
      _movedAside.clear();
    }
    _state = OpenState::Opened;
    if (!TryOpen(_file, error)) Log::Error("preferences store " + _file.string() + " cannot be reopened: " + error);
    _lostCommits = counted - found;
    return;
  }
  _lostCommits = counted - found;
  Log::Warning(what + "; keeping what is left" +
               (copy ? " (against the backup of commit " + std::to_string(copy.generation) + ", " +
                           DifferingKeys(copy.entries, _values) + ")"
                     : " (no readable backup: " + copy.error + ")"));
}

bool PreferencesStore::Restore(const std::string& bytes, std::string& error) {
  _db.reset();
  if (const auto written = AtomicFile::Write(_file, bytes); !written) {
    error = written.error;
    return false;
  }
  return TryOpen(_file, error);
}

bool PreferencesStore::TryOpen(const std::filesystem::path& file, std::string& error) {
  _db.reset();
  _values.clear();
  _generation = 0;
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
    if (!Sqlite::QueryText(db.get(), "PRAGMA journal_mode=WAL", value, error)) return false;
    if (value != "wal") {
      error = "cannot switch to write-ahead logging (" + value + ")";
      return false;
    }
  }
  // FULL: a finished Commit survives power loss, not only a crash of the process.
  if (!Sqlite::Execute(db.get(), "PRAGMA synchronous=FULL", error)) return false;
  if (!Sqlite::QueryText(db.get(), "PRAGMA quick_check", value, error)) return false;
  if (value != "ok") {
    error = "integrity check failed: " + value;
    return false;
  }
  std::size_t skipped = 0;
  if (!Sqlite::EnsureSchema(db.get(), error) || !Sqlite::ReadEntries(db.get(), _values, skipped, error) ||
      !Sqlite::ReadGeneration(db.get(), _generation, error)) {
    _values.clear();
    return false;
  }
  if (skipped > 0) {
    Log::Warning("preferences store " + file.string() + ": " + std::to_string(skipped) +
                 " entries of an unknown type were ignored");
  }
  // Replaces SQLite's own checkpoints (every 1000 pages): the store folds the log itself, and
  // backs up the file each time.
  if (!inMemory) sqlite3_wal_hook(db.get(), &PreferencesStore::OnLogCommit, this);
  _logPages = 0;
  _oldestUnfolded.reset();
  _db = std::move(db);
  return true;
}

int PreferencesStore::OnLogCommit(void* self, sqlite3*, const char*, int pages) {
  static_cast<PreferencesStore*>(self)->_logPages = pages;
  return SQLITE_OK;
}

std::filesystem::path PreferencesStore::MoveAside(const std::string& reason) {
  _db.reset();
  const Engine::MovedAside moved = MoveAsideDamaged(_file);
  if (!moved) {
    Log::Error("preferences store " + _file.string() + " is unreadable (" + reason + ") and " + moved.error);
    return {};
  }
  // The journal files belong to the damaged database, not to the fresh one.
  std::error_code ec;
  for (const char* journal : {"-wal", "-shm"}) {
    const std::filesystem::path from = WithSuffix(_file, journal);
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(moved.path, journal), ec);
  }
  _movedAside = moved.path;
  _state = OpenState::Recovered;
  return moved.path;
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
  const bool began = Sqlite::Execute(_db.get(), "BEGIN IMMEDIATE", error);
  if (!began || !WritePending(error) || !Sqlite::WriteGeneration(_db.get(), _generation + 1, error) ||
      !Sqlite::Execute(_db.get(), "COMMIT", error)) {
    if (began) {
      std::string ignored;
      Sqlite::Execute(_db.get(), "ROLLBACK", ignored);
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
  ++_generation;
  if (_state == OpenState::InMemory) return true;
  // After the commit, never before: a count ahead of the file would read as lost commits.
  _counter.Write(_generation);
  const auto now = std::chrono::steady_clock::now();
  if (!_oldestUnfolded) _oldestUnfolded = now;
  if (_logPages >= CheckpointPages) {
    FoldAndBackUp();
  } else {
    CheckpointIfDue(now);
  }
  return true;
}

void PreferencesStore::CheckpointIfDue(std::chrono::steady_clock::time_point now) {
  if (_oldestUnfolded && now - *_oldestUnfolded >= CheckpointAge) FoldAndBackUp();
}

bool PreferencesStore::Checkpoint() {
  const bool committed = Commit();
  return FoldAndBackUp() && committed;
}

bool PreferencesStore::FoldAndBackUp() {
  if (!_db || _state == OpenState::InMemory) return false;
  // TRUNCATE: the log file is cut to nothing once its pages are in the database.
  const int folded = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (folded == SQLITE_OK) {
    _logPages = 0;
    _oldestUnfolded.reset();
  }
  if (_backupGeneration == _generation) return folded == SQLITE_OK;
  std::uint64_t generation = 0;
  const std::string error = PrefsBackup::Write(_db.get(), BackupFile(), generation);
  if (!error.empty()) {
    // Checkpoints come every few seconds of play: say it once until a backup works again.
    if (!_backupFailing) Log::Warning("preferences backup " + BackupFile().string() + " not written: " + error);
    _backupFailing = true;
    return false;
  }
  if (_backupFailing) Log::Info("preferences backup works again");
  _backupFailing = false;
  _backupGeneration = generation;
  return folded == SQLITE_OK;
}

bool PreferencesStore::WritePending(std::string& error) {
  sqlite3* db = _db.get();
  if (_clearAll && !Sqlite::Execute(db, "DELETE FROM prefs", error)) return false;
  Sqlite::Statement upsert(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
  Sqlite::Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Prepared() || !erase.Prepared()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  for (const auto& [key, value] : _pending) {
    Sqlite::Statement& statement = value ? upsert : erase;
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
