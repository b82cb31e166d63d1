/*
 * Makes and checks backup images of a database in memory. Write copies the source into a private
 * in-memory connection, checks the copy, serialises it and passes the bytes to the atomic file
 * write. Read goes the other way, from a file's bytes to a read-only in-memory database whose
 * entries and commit count it extracts. Both stop at the first failure and return its text.
 */
#include "platform/store/PrefsBackup.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "platform/store/AtomicFile.h"

namespace Engine::PrefsBackup {

namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// sqlite3_serialize allocates with SQLite's own allocator, so the bytes must go back through
// sqlite3_free.
struct SqliteFree {
  void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};

// Header bytes 18 and 19 say whether a file is read through a write-ahead log. A copy marked so
// would make SQLite look for a log beside the backup (and create one), so backups are marked
// as plain rollback-journal databases: that is what they are.
constexpr std::size_t FormatVersionOffset = 18;
constexpr unsigned char LegacyFormat = 1;

void MarkPlain(unsigned char* bytes, std::size_t size) {
  // An SQLite header is 100 bytes long; anything shorter has no complete header to patch.
  if (size < 100) return;
  bytes[FormatVersionOffset] = LegacyFormat;
  bytes[FormatVersionOffset + 1] = LegacyFormat;
}

Database OpenMemory(std::string& error) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the result is tested, because SQLite usually gives a handle even when opening
  // fails, and that handle must be closed too.
  Database db(raw);
  if (opened != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : "cannot allocate a database";
    return nullptr;
  }
  return db;
}

}  // namespace

std::string Write(sqlite3* db, const std::filesystem::path& file, std::uint64_t& generation) {
  std::string error;
  Database copy = OpenMemory(error);
  if (!copy) return "cannot make the copy: " + error;
  sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db, "main");
  if (backup == nullptr) return "cannot start the copy: " + std::string(sqlite3_errmsg(copy.get()));
  // -1 copies all pages in one step. Finish must run even after a failed step, to release the
  // backup object, so both codes are collected before either is tested.
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
    return "cannot copy the database: " + std::string(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished));
  }
  if (!Sqlite::IsWhole(copy.get(), error)) return "the copy is not whole: " + error;
  std::uint64_t copied = 0;
  if (!Sqlite::ReadGeneration(copy.get(), copied, error)) return "the copy cannot be read: " + error;
  sqlite3_int64 size = 0;
  const std::unique_ptr<unsigned char, SqliteFree> bytes(sqlite3_serialize(copy.get(), "main", &size, 0));
  if (!bytes || size <= 0) return "cannot serialise the copy";
  MarkPlain(bytes.get(), static_cast<std::size_t>(size));
  const auto written = AtomicFile::Write(
      file, std::string_view(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)));
  if (!written) return written.error;
  // Set after the file is written, so a failed call leaves the caller's count as it was.
  generation = copied;
  return {};
}

Copy Read(const std::filesystem::path& file) {
  Copy result;
  auto read = AtomicFile::Read(file);
  if (!read) {
    result.error = read.error;
    return result;
  }
  result.bytes = std::move(*read.bytes);
  // 512 bytes is SQLite's smallest page size, so a shorter file cannot hold even one page.
  if (result.bytes.size() < 512) {
    result.error = "too short for a database (" + std::to_string(result.bytes.size()) + " bytes)";
    return result;
  }
  Database db = OpenMemory(result.error);
  if (!db) return result;
  // SQLite reads a private copy; the file's bytes stay as they were.
  const auto size = static_cast<sqlite3_int64>(result.bytes.size());
  // With FREEONCLOSE SQLite takes over the buffer and frees it, also when sqlite3_deserialize
  // fails. It must therefore come from sqlite3_malloc64, and the error path below must not free it
  // again.
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
  if (buffer == nullptr) {
    result.error = "out of memory";
    return result;
  }
  std::copy(result.bytes.begin(), result.bytes.end(), buffer);
  MarkPlain(buffer, result.bytes.size());
  if (sqlite3_deserialize(db.get(), "main", buffer, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    result.error = sqlite3_errmsg(db.get());
    return result;
  }
  std::size_t skipped = 0;
  if (!Sqlite::IsWhole(db.get(), result.error) ||
      !Sqlite::ReadEntries(db.get(), result.entries, skipped, result.error) ||
      !Sqlite::ReadGeneration(db.get(), result.generation, result.error)) {
    // An empty error means success to the caller, so a failure that came without text is given
    // one.
    if (result.error.empty()) result.error = "unreadable";
  }
  return result;
}

}  // namespace Engine::PrefsBackup
