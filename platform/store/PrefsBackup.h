// Verified copies of the preferences database ("prefs.db.bak"). Write copies a connection's
// committed state with SQLite's online backup API into memory, runs the full integrity check on
// the copy and only then writes it with the atomic whole-file write (temporary file, fsync,
// rename, fsync of the folder), so the backup on disk is always a whole, checked database. Read
// loads such a file without touching it and checks it the same way. Errors are returned as text.
// Any thread, one connection per thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/SqliteSupport.h"

struct sqlite3;

namespace Engine::PrefsBackup {

struct Copy {
  std::string bytes;  // the database file as written
  Sqlite::Entries entries;
  std::uint64_t generation = 0;  // commits the copy had seen
  std::string error;             // empty when the copy is good
  explicit operator bool() const { return error.empty(); }
};

// The backup of db written to file; on success generation is the copy's commit count.
std::string Write(sqlite3* db, const std::filesystem::path& file, std::uint64_t& generation);
Copy Read(const std::filesystem::path& file);

}  // namespace Engine::PrefsBackup
