// Integers, floats and texts by key, kept in an SQLite database (WAL mode) in one file. Writes
// are visible to reads at once; Commit() makes every change since the last commit durable in one
// transaction, so a crash loses at most the uncommitted changes and never leaves a mix (closing
// the store commits what is pending). Keys are
// any text (bound as data, never part of a statement). Reads are typed: reading a key stored with
// another type gives the default. The write-ahead log is folded into the file (checkpointed)
// once it holds CheckpointPages pages or its oldest commit is CheckpointAge old, and at
// Checkpoint() (pause) and close; each checkpoint refreshes a verified backup, "prefs.db.bak".
// Commits are counted in the database and in "prefs.db.commits" beside it, so an open that finds
// fewer commits than were made (a cut or damaged log) is reported. A file that is empty, damaged
// or not this store's database never fails the open: it is renamed aside (".damaged-TIME"
// appended) and the store is restored from the backup with a warning saying what was lost, or,
// with no good backup, started empty; if not even a fresh file can be created the store lives in
// memory only (error logged). Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/CommitCounterFile.h"
#include "platform/store/PrefValue.h"

struct sqlite3;

namespace Engine {

class PreferencesStore {
 public:
  enum class OpenState {
    Opened,     // the file was read as it was (or created)
    Recovered,  // the file was unreadable, moved aside, and a fresh store made in its place
    Restored,   // the file was unreadable, missing or behind its backup: the backup was put in its place
    InMemory,   // no file could be used: nothing will persist
  };

  // The store's file name inside the persistent data folder.
  static constexpr const char* FileName = "prefs.db";
  // Beside the file: its verified backup and its commit count.
  static constexpr const char* BackupSuffix = ".bak";
  static constexpr const char* CounterSuffix = ".commits";
  // The log is checkpointed after the commit that brings it to this many pages (4 KiB each, so
  // about 1 MiB) ...
  static constexpr int CheckpointPages = 256;
  // ... or when its oldest commit is this old (checked at each commit and CheckpointIfDue).
  static constexpr std::chrono::seconds CheckpointAge{10};

  explicit PreferencesStore(std::filesystem::path file);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  OpenState State() const { return _state; }
  const std::filesystem::path& File() const { return _file; }
  std::filesystem::path BackupFile() const { return _file.string() + BackupSuffix; }
  std::filesystem::path CounterFile() const { return _file.string() + CounterSuffix; }
  // Where an unreadable file was moved to (Recovered, Restored).
  const std::filesystem::path& MovedAside() const { return _movedAside; }
  // Commits the file has seen.
  std::uint64_t Generation() const { return _generation; }
  // Commits made before this open that it did not find (0 when none were lost or it cannot tell).
  std::uint64_t LostCommits() const { return _lostCommits; }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  std::optional<PrefValue> Find(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  // NaN cannot be stored (the database has no such value): refused with a logged error.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool HasPendingChanges() const { return _clearAll || !_pending.empty(); }
  // Writes the pending changes in one transaction. On failure (logged once until a commit works
  // again) they stay pending and the next Commit tries again; reads are unaffected either way.
  bool Commit();
  // Commits, folds the log into the file and refreshes the backup (pause, quit). False when any
  // step failed (logged; the next checkpoint tries again).
  bool Checkpoint();
  // Checkpoints when the log's oldest commit is CheckpointAge old at now (once a frame).
  void CheckpointIfDue(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

  // Every entry, ordered by key.
  const std::map<std::string, PrefValue, std::less<>>& Entries() const { return _values; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

  void Open();
  bool TryOpen(const std::filesystem::path& file, std::string& error);
  // The name the file and its journal files were moved to; empty when they could not be (logged).
  std::filesystem::path MoveAside(const std::string& reason);
  // Puts the backup's bytes in place of the (moved or missing) file and opens it.
  bool Restore(const std::string& bytes, std::string& error);
  void OpenUnreadable(bool existed, const std::string& reason, std::optional<std::uint64_t> counted);
  void CheckForLostCommits(std::uint64_t counted);
  void Put(std::string_view key, PrefValue value);
  bool WritePending(std::string& error);
  bool FoldAndBackUp();
  static int OnLogCommit(void* self, sqlite3* db, const char* name, int pages);

  std::filesystem::path _file;
  std::filesystem::path _movedAside;
  OpenState _state = OpenState::Opened;
  Database _db;
  std::map<std::string, PrefValue, std::less<>> _values;
  // Key -> new value, or nullopt for a deletion; applied after a pending DeleteAll.
  std::map<std::string, std::optional<PrefValue>, std::less<>> _pending;
  bool _clearAll = false;
  bool _commitFailing = false;
  std::uint64_t _generation = 0;
  std::uint64_t _lostCommits = 0;
  std::optional<std::uint64_t> _backupGeneration;  // of the backup this store wrote last
  bool _backupFailing = false;
  int _logPages = 0;
  std::optional<std::chrono::steady_clock::time_point> _oldestUnfolded;
  CommitCounterFile _counter;
};

}  // namespace Engine
