// The preferences' checkpoints, verified backup and recovery from a cut log or a damaged file:
// stores are filled in a child process that ends without closing them, as a kill would, and the
// files are then damaged the way a failing disk or a careless tool does.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/engine/AppFocus.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/CommitCounterFile.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/PrefsAutoCommit.h"
#include "platform/store/PrefsBackup.h"
#include "tests/platform/store/TempFolder.h"

namespace Engine {
namespace {

void PutFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// Files in folder whose name starts with prefix.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

// Runs fill on a store of file in a child process that then ends without closing the store.
void FillAndCrash(const std::filesystem::path& file, const std::function<void(PreferencesStore&)>& fill) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetStderr(false);
    PreferencesStore store(file);
    fill(store);
    ::_exit(0);  // the store is never closed: the process ends as a killed one does
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Commits 1..50 of "balance" (one commit each, so the commit count equals the balance), a
// checkpoint after commit 20, and "name" set once at the start.
void FiftyCommits(PreferencesStore& store) {
  store.SetString("name", "player");
  for (std::int32_t balance = 1; balance <= 50; ++balance) {
    store.SetInt("balance", balance);
    if (!store.Commit()) ::_exit(3);
    if (balance == 20 && !store.Checkpoint()) ::_exit(4);
  }
}

TEST(PrefsRecovery, ACutLogIsReportedWithTheCommitsItLost) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  FillAndCrash(file, FiftyCommits);
  const auto log = folder / "prefs.db-wal";
  ASSERT_GT(SizeOf(log), 0u);
  std::filesystem::resize_file(log, SizeOf(log) / 2);

  Log::ClearRecent();
  {
    PreferencesStore store(file);
    EXPECT_EQ(store.State(), PreferencesStore::OpenState::Opened);
    const std::int32_t balance = store.GetInt("balance", -1);
    // What is left is a whole commit at or after the checkpoint, and its count says so.
    EXPECT_GE(balance, 20);
    EXPECT_LT(balance, 50);
    EXPECT_EQ(store.Generation(), static_cast<std::uint64_t>(balance));
    EXPECT_EQ(store.LostCommits(), static_cast<std::uint64_t>(50 - balance));
    EXPECT_EQ(store.GetString("name"), "player");
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "lost its last " + std::to_string(50 - balance) + " commits"));
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "\"balance\""));
    store.SetInt("balance", 77);
  }
  // The count follows the reopened file: the next open finds nothing missing.
  Log::ClearRecent();
  PreferencesStore store(file);
  EXPECT_EQ(store.GetInt("balance"), 77);
  EXPECT_EQ(store.LostCommits(), 0u);
  EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 0u);
}

TEST(PrefsRecovery, ADamagedFileIsRestoredFromTheBackup) {
  struct Case {
    const char* name;
    bool closed;              // closed normally (checkpoint and backup at quit) or killed
    std::string damage;       // what prefs.db holds afterwards ("" : the file is deleted)
    std::int32_t balance;     // seen after reopening
    std::uint64_t lost;       // commits reported lost
    const char* warning;
  };
  const Case cases[] = {
      {"killed, then garbage", false, std::string(8192, '\x5A'), 20, 30, "the 30 commits after it are lost"},
      {"killed, then deleted", false, "", 20, 30, "is missing"},
      {"closed, then garbage", true, std::string(8192, '\x5A'), 50, 0, "nothing after it was lost"},
      {"closed, then text", true, "not a database\n", 50, 0, "moved aside to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "prefs.db";
    if (c.closed) {
      PreferencesStore store(file);
      FiftyCommits(store);
    } else {
      FillAndCrash(file, FiftyCommits);
    }
    if (c.damage.empty()) {
      std::filesystem::remove(file);
    } else {
      PutFile(file, c.damage);
    }
    Log::ClearRecent();
    {
      PreferencesStore store(file);
      EXPECT_EQ(store.State(), PreferencesStore::OpenState::Restored);
      EXPECT_EQ(store.GetInt("balance", -1), c.balance);
      EXPECT_EQ(store.GetString("name"), "player");
      EXPECT_EQ(store.LostCommits(), c.lost);
      EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "restored 2 entries from the backup"));
      EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, c.warning));
      if (!c.damage.empty()) {
        EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.damaged-").size(), 1u);
      }
      store.SetInt("after", 1);
    }
    // The restored file is an ordinary store again; reading the backup left nothing beside it.
    Log::ClearRecent();
    PreferencesStore store(file);
    EXPECT_EQ(store.State(), PreferencesStore::OpenState::Opened);
    EXPECT_EQ(store.GetInt("balance", -1), c.balance);
    EXPECT_EQ(store.GetInt("after"), 1);
    EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 0u);
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.bak-").empty());
  }
}

// With the backup unreadable as well the store starts empty, keeping both files aside.
TEST(PrefsRecovery, ADamagedFileAndBackupStartEmptyAndKeepBoth) {
  const std::string garbage(8192, '\x5A');
  TempFolder folder;
  const auto file = folder / "prefs.db";
  FillAndCrash(file, FiftyCommits);
  PutFile(file, garbage);
  const std::string badBackup = "also garbage, and far too short for a database";
  PutFile(folder / "prefs.db.bak", badBackup);
  Log::ClearRecent();
  {
    PreferencesStore store(file);
    EXPECT_EQ(store.State(), PreferencesStore::OpenState::Recovered);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(store.LostCommits(), 50u);
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "is unreadable too"));
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "starting with empty preferences"));
    const auto asideBackups = FilesStartingWith(folder.Path(), "prefs.db.bak.damaged-");
    ASSERT_EQ(asideBackups.size(), 1u);
    EXPECT_EQ(SizeOf(asideBackups[0]), badBackup.size());
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.damaged-").size(), 1u);
    store.SetInt("balance", 5);
  }
  // The close made a good backup again: the next damage restores from it.
  PutFile(file, garbage);
  PreferencesStore store(file);
  EXPECT_EQ(store.State(), PreferencesStore::OpenState::Restored);
  EXPECT_EQ(store.GetInt("balance"), 5);
}

TEST(PrefsRecovery, AnUnreadableOrLaggingCountIsNoLoss) {
  struct Case {
    const char* name;
    std::string counter;
  };
  const Case cases[] = {
      {"missing", ""},
      {"garbage", "not a count at all!!\n"},
      {"torn", "000000000000000000"},
      {"behind the file (a power cut)", "00000000000000000003\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "prefs.db";
    FillAndCrash(file, FiftyCommits);
    if (c.counter.empty()) {
      std::filesystem::remove(folder / "prefs.db.commits");
    } else {
      PutFile(folder / "prefs.db.commits", c.counter);
    }
    Log::ClearRecent();
    {
      PreferencesStore store(file);
      EXPECT_EQ(store.GetInt("balance"), 50);
      EXPECT_EQ(store.LostCommits(), 0u);
      EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 0u);
    }
    EXPECT_EQ(CommitCounterFile::Read(folder / "prefs.db.commits"), std::optional<std::uint64_t>(50));
  }
}

// Page count of the log file (each page a 24-byte frame header and a 4096-byte page after a
// 32-byte file header).
std::uintmax_t LogPages(const std::filesystem::path& log) {
  const auto size = SizeOf(log);
  return size <= 32 ? 0 : (size - 32) / (4096 + 24);
}

TEST(PrefsRecovery, TheLogStaysSmallAndEachCheckpointLeavesAVerifiedBackup) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  const auto log = folder / "prefs.db-wal";
  PreferencesStore store(file);
  std::uintmax_t largest = 0;
  std::uint64_t checkpoints = 0;
  for (int i = 0; i < 600; ++i) {
    store.SetString("k" + std::to_string(i % 40), std::string(300, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store.Commit());
    const auto pages = LogPages(log);
    largest = std::max(largest, pages);
    if (pages == 0) {
      ++checkpoints;
      // The backup is the database as of that commit.
      const PrefsBackup::Copy copy = PrefsBackup::Read(folder / "prefs.db.bak");
      ASSERT_TRUE(copy) << copy.error;
      EXPECT_EQ(copy.generation, store.Generation());
      EXPECT_EQ(copy.entries, store.Entries());
    }
  }
  EXPECT_LE(largest, static_cast<std::uintmax_t>(PreferencesStore::CheckpointPages) + 8);
  EXPECT_GE(checkpoints, 2u);

  // Age: a single small commit is folded once it is CheckpointAge old, not before.
  store.SetInt("late", 1);
  ASSERT_TRUE(store.Commit());
  const auto committed = std::chrono::steady_clock::now();
  ASSERT_GT(LogPages(log), 0u);
  store.CheckpointIfDue(committed + PreferencesStore::CheckpointAge / 2);
  EXPECT_GT(LogPages(log), 0u);
  store.CheckpointIfDue(committed + PreferencesStore::CheckpointAge + std::chrono::seconds(1));
  EXPECT_EQ(LogPages(log), 0u);
  EXPECT_EQ(PrefsBackup::Read(folder / "prefs.db.bak").entries, store.Entries());
}

// The backup is an ordinary database file: SQLite opens it read-only without a log beside it.
TEST(PrefsRecovery, TheBackupIsAPlainDatabase) {
  TempFolder folder;
  {
    PreferencesStore store(folder / "prefs.db");
    store.SetInt("balance", 9);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder / "prefs.db.bak").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'balance'", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 9);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.bak-").empty());
}

TEST(PrefsRecovery, ABackupThatCannotBeWrittenIsReportedOnceAndTheStoreGoesOn) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    PreferencesStore store(file);
    std::filesystem::create_directories(folder / "prefs.db.bak" / "in-the-way");
    Log::ClearRecent();
    for (int i = 1; i <= 3; ++i) {
      store.SetInt("balance", i);
      EXPECT_FALSE(store.Checkpoint());
    }
    EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "preferences backup"));
    std::filesystem::remove_all(folder / "prefs.db.bak");
    store.SetInt("balance", 4);
    EXPECT_TRUE(store.Checkpoint());
    EXPECT_TRUE(Log::RecentContains(LogLevel::Info, "preferences backup works again"));
  }
  PreferencesStore store(file);
  EXPECT_EQ(store.GetInt("balance"), 4);
  EXPECT_EQ(PrefsBackup::Read(folder / "prefs.db.bak").entries, store.Entries());
}

// Losing the focus is the last moment a phone promises: the backup is taken then.
TEST(PrefsRecovery, FocusLossCommitsAndBacksUp) {
  TempFolder folder;
  World world;
  PreferencesStore store(folder / "prefs.db");
  const PrefsAutoCommit autoCommit(world, store);
  store.SetInt("balance", 12);
  world.Service<AppFocus>().Set(false);
  EXPECT_FALSE(store.HasPendingChanges());
  const PrefsBackup::Copy copy = PrefsBackup::Read(folder / "prefs.db.bak");
  ASSERT_TRUE(copy) << copy.error;
  EXPECT_EQ(copy.entries, store.Entries());
  EXPECT_EQ(SizeOf(folder / "prefs.db-wal"), 0u);
}

}  // namespace
}  // namespace Engine
