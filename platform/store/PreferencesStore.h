// Integers, floats and texts by key, kept in an SQLite database (WAL mode) in one file. Writes
// are visible to reads at once; Commit() makes every change since the last commit durable in one
// transaction, so a crash loses at most the uncommitted changes and never leaves a mix (closing
// the store commits what is pending). Keys are
// any text (bound as data, never part of a statement). Reads are typed: reading a key stored with
// another type gives the default. A file that is empty, damaged or not this store's database
// never fails the open: it is renamed aside (".damaged-TIME" appended), a warning is logged and a
// fresh store is used; if even that cannot be created the store lives in memory only (error
// logged). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefValue.h"

struct sqlite3;

namespace Engine {

class PreferencesStore {
 public:
  enum class OpenState {
    Opened,     // the file was read as it was (or created)
    Recovered,  // the file was unreadable, moved aside, and a fresh store made in its place
    InMemory,   // no file could be used: nothing will persist
  };

  // The store's file name inside the persistent data folder.
  static constexpr const char* FileName = "prefs.db";

  explicit PreferencesStore(std::filesystem::path file);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  OpenState State() const { return _state; }
  const std::filesystem::path& File() const { return _file; }
  // Where an unreadable file was moved to (Recovered only).
  const std::filesystem::path& MovedAside() const { return _movedAside; }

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

  // Every entry, ordered by key.
  const std::map<std::string, PrefValue, std::less<>>& Entries() const { return _values; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

  void Open();
  bool TryOpen(const std::filesystem::path& file, std::string& error);
  void MoveAside(const std::string& reason);
  void Put(std::string_view key, PrefValue value);
  bool WritePending(std::string& error);

  std::filesystem::path _file;
  std::filesystem::path _movedAside;
  OpenState _state = OpenState::Opened;
  Database _db;
  std::map<std::string, PrefValue, std::less<>> _values;
  // Key -> new value, or nullopt for a deletion; applied after a pending DeleteAll.
  std::map<std::string, std::optional<PrefValue>, std::less<>> _pending;
  bool _clearAll = false;
  bool _commitFailing = false;
};

}  // namespace Engine
