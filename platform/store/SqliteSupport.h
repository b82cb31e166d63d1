// Small helpers over the SQLite C interface for the preferences store and its backups: a
// prepared statement finalised on every path out, statements and one-row pragmas whose failure
// is returned as text, and the prefs table's schema, entries and commit generation. Any thread,
// one connection per thread at a time, as SQLite allows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Sqlite {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool Prepared() const { return _prepared; }
  sqlite3_stmt* Get() const { return _statement; }
  void BindText(int index, std::string_view text);
  void BindInt64(int index, std::int64_t value);
  void BindValue(int index, const PrefValue& value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

 private:
  sqlite3_stmt* _statement = nullptr;
  bool _prepared = false;
};

using Entries = std::map<std::string, PrefValue, std::less<>>;

bool Execute(sqlite3* db, const char* sql, std::string& error);
// The first column of the first row of a one-row statement (a pragma), as text.
bool QueryText(sqlite3* db, const char* sql, std::string& value, std::string& error);
// The full integrity check: true with an empty error when the database is whole.
bool IsWhole(sqlite3* db, std::string& error);

// Creates the prefs table and the one-row commit generation table when missing.
bool EnsureSchema(sqlite3* db, std::string& error);
// Every entry of the prefs table; rows of a type the store has no form for (NULL, BLOB,
// integers outside 32 bits) are skipped and counted in skipped.
bool ReadEntries(sqlite3* db, Entries& entries, std::size_t& skipped, std::string& error);
// How many commits the database has seen (0 for a file from before commits were counted).
bool ReadGeneration(sqlite3* db, std::uint64_t& generation, std::string& error);
// Inside the commit's transaction.
bool WriteGeneration(sqlite3* db, std::uint64_t generation, std::string& error);

}  // namespace Engine::Sqlite
