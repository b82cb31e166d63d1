/*
 * Exercises a typed key/value store kept in an SQLite file. Setters change what reads see at once
 * and leave pending changes; Commit writes them, and closing the store commits what is left. To
 * check what reached the disk, tests open another store on the same file, often after an inner
 * scope has closed the first one. The later tests start from files that are damaged, foreign,
 * impossible to create or left by a killed process, and check State and the entries that remain.
 * Log keeps recent messages across tests, so it is cleared before messages are counted.
 */
#include "platform/store/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "tests/platform/store/TempFolder.h"

namespace Engine {
namespace {

// Binary mode keeps the bytes exact for comparison with a damaged original. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The temporary stream is destroyed at the end of the statement, so
// the bytes are flushed before a store opens the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PreferencesStore, ValuesSurviveReopeningWithTheirTypes) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    PreferencesStore store(file);
    EXPECT_EQ(store.State(), PreferencesStore::OpenState::Opened);
    store.SetInt("int", -7);
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("float", 0.1f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetString("text", "汉字 and \"quotes\"");
    store.SetString("empty", "");
    store.SetString("gone", "x");
    ASSERT_TRUE(store.Commit());
    // "gone" was committed above, so this delete has to remove an entry already on disk, not just
    // drop a pending write.
    store.DeleteKey("gone");
    store.SetInt("int", 42);
    ASSERT_TRUE(store.Commit());
    store.SetInt("closed", 1);  // committed when the store closes
  }
  PreferencesStore store(file);
  EXPECT_EQ(store.GetInt("int"), 42);
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  // Exact equality is meant: a stored form that rounded 0.1f to too few digits would fail here.
  EXPECT_EQ(store.GetFloat("float"), 0.1f);
  EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("text"), "汉字 and \"quotes\"");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("closed"), 1);
  // Seven are left: int, max, float, inf, text, empty and closed. The second write to "int"
  // replaced its entry instead of adding one.
  EXPECT_EQ(store.Entries().size(), 7u);
}

TEST(PreferencesStore, ReadsAreTypedAndFallBackToTheDefault) {
  TempFolder folder;
  PreferencesStore store(folder / "prefs.db");
  store.SetString("text", "12");
  store.SetInt("int", 12);
  store.SetFloat("float", 1.5f);
  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    std::string asText;
  };
  // A read of another type gives the caller's default, with no conversion: the text "12" is not
  // parsed into an int, and the int 12 is not widened to 12.0f.
  for (const Case& c : {Case{"text", -1, -1.0f, "12"}, Case{"int", 12, -1.0f, "def"},
                        Case{"float", -1, 1.5f, "def"}, Case{"missing", -1, -1.0f, "def"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "def"), c.asText);
  }
  // Overwriting with another type replaces the entry.
  store.SetFloat("text", 2.0f);
  EXPECT_EQ(store.GetString("text", "def"), "def");
  EXPECT_EQ(store.GetFloat("text"), 2.0f);
}

TEST(PreferencesStore, WritesAreVisibleAtOnceAndPendingUntilCommit) {
  TempFolder folder;
  PreferencesStore store(folder / "prefs.db");
  EXPECT_FALSE(store.HasPendingChanges());
  // A commit with nothing to write counts as a success.
  EXPECT_TRUE(store.Commit());
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.HasPendingChanges());
  ASSERT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasPendingChanges());
  // Deleting an absent key still marks the store as changed, so pending means that a change was
  // asked for, not that the data differs.
  store.DeleteKey("never-there");
  EXPECT_TRUE(store.HasPendingChanges());
  ASSERT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("a"), 1);

  Log::ClearRecent();
  // NaN is refused with an error, and the earlier entry keeps both its value and its int type.
  store.SetFloat("a", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "NaN"));
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferencesStore, AFailedCommitKeepsItsChangesAndIsReportedOnce) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  PreferencesStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Commit());
  // Another connection holds the write lock, as another process could.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The open transaction keeps other connections from writing until the ROLLBACK below, so both
  // commits in between must fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::ClearRecent();
  store.SetInt("a", 2);
  // The order of the three changes has to survive the failed commits: "a" is set and then wiped,
  // while "b" comes after the wipe and stays.
  store.DeleteAll();
  store.SetInt("b", 3);
  EXPECT_FALSE(store.Commit());
  EXPECT_FALSE(store.Commit());
  // Two failures give one error, so a commit retried often does not flood the log. The next
  // success logs that it works again.
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("b"), 3);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store.Commit());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Info, "preferences commit works again"));
  // Opened while the first store is still alive, so it sees what Commit wrote and not what a close
  // would add.
  PreferencesStore reopened(folder / "prefs.db");
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST(PreferencesStore, DeleteAllThenWritesInTheSameCommit) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    PreferencesStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Commit());
    // "a" and "b" are already on disk, so the wipe must reach the file, and it must be applied
    // before "c" is written or "c" would vanish with them.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Commit());
  }
  PreferencesStore store(file);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
}

TEST(PreferencesStore, KeysThatLookLikeSqlAreJustKeys) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  // Quotes, LIKE wildcards, a parameter marker and an empty key are here to break a store that
  // pastes keys into SQL or matches by pattern. The explicit length 10 keeps the part after the
  // NUL: 3 + 1 + 6 characters.
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --", "a' OR '1'='1", "\"prefs\"", "%", "_",
                                         "?1", "", std::string("nul\0inside", 10), "RDM_all_keys"};
  {
    PreferencesStore store(file);
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<std::int32_t>(i));
    ASSERT_TRUE(store.Commit());
    // Must remove this one key; treated as a pattern, "%" would match all of them.
    store.DeleteKey("%");
    ASSERT_TRUE(store.Commit());
  }
  PreferencesStore store(file);
  ASSERT_EQ(store.Entries().size(), keys.size() - 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.GetInt(keys[i], -1), keys[i] == "%" ? -1 : static_cast<std::int32_t>(i));
  }
  // A key cut at its NUL would turn up under this shorter name.
  EXPECT_FALSE(store.HasKey("nul"));
}

// What a file can hold when the store is opened, and whether its bytes are kept aside.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

TEST(PreferencesStore, UnreadableFilesAreMovedAsideAndAFreshStoreIsUsed) {
  std::string truncatedStore;
  {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    {
      PreferencesStore store(file);
      // About 200,000 bytes of values spread the data over many pages, so cutting the file in half
      // removes real content.
      for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
      ASSERT_TRUE(store.Commit());
    }
    // Closing folded the journal into the main file, so the truncated copy below is all there is.
    ASSERT_FALSE(std::filesystem::exists(folder / "prefs.db-wal"));
    truncatedStore = ReadAll(file);
  }
  // Half of more than 8192 bytes is more than 4096, so the cut copy still begins with an intact
  // header and the damage lies further in.
  ASSERT_GT(truncatedStore.size(), 8192u);
  truncatedStore.resize(truncatedStore.size() / 2);

  // SQLite itself takes a zero-length file for a new database, so the "empty" case holds only if
  // the store treats such a file as damage.
  const std::vector<DamagedCase> cases = {
      {"empty", ""},
      {"text", "this is not a database at all, just some text that is long enough to look like a header\n"},
      {"garbage", std::string(5000, '\xA5')},
      {"truncated", truncatedStore},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case means no backup lies beside the file, so the result is
    // Recovered with no entries instead of Restored.
    TempFolder folder;
    const auto file = folder / "prefs.db";
    WriteBytes(file, c.bytes);
    Log::ClearRecent();
    {
      PreferencesStore store(file);
      EXPECT_EQ(store.State(), PreferencesStore::OpenState::Recovered);
      EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "moved aside"));
      EXPECT_TRUE(store.Entries().empty());
      ASSERT_FALSE(store.MovedAside().empty());
      EXPECT_NE(store.MovedAside().filename().string().find("prefs.db.damaged-"), std::string::npos);
      EXPECT_EQ(ReadAll(store.MovedAside()), c.bytes);
      store.SetInt("after", 5);
      ASSERT_TRUE(store.Commit());
    }
    // The second open finds an ordinary store at the original path, which shows that the fresh one
    // was written there and not kept in memory.
    PreferencesStore store(file);
    EXPECT_EQ(store.State(), PreferencesStore::OpenState::Opened);
    EXPECT_EQ(store.GetInt("after"), 5);
  }
}

TEST(PreferencesStore, AForeignTableOfTheSameNameCountsAsDamage) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The file is a valid SQLite database and opens without error; only the columns of its table are
  // wrong, so damage has to be judged by the table too.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  PreferencesStore store(file);
  EXPECT_EQ(store.State(), PreferencesStore::OpenState::Recovered);
  EXPECT_TRUE(store.Entries().empty());
}

TEST(PreferencesStore, AFolderThatCannotHoldTheFileGivesAnInMemoryStore) {
  TempFolder folder;
  WriteBytes(folder / "plain-file", "x");
  Log::ClearRecent();
  // The parent of this path is a regular file, so neither the folder nor the database can be
  // created.
  PreferencesStore store(folder / "plain-file" / "prefs.db");
  EXPECT_EQ(store.State(), PreferencesStore::OpenState::InMemory);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "will not persist"));
  store.SetInt("a", 1);
  // Commit still reports success in memory, so callers need no special case; the error logged at
  // opening is what tells of the loss.
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("a"), 1);
}

// A child process commits bursts of writes to ten keys, each burst one transaction, and is
// killed at a random point; the store it leaves must open and show one whole burst.
TEST(PreferencesStore, KillDuringCommittedBurstsLeavesWholeTransactions) {
  constexpr int Keys = 10;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    const auto file = folder / "prefs.db";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The fork comes before either process opens the store, because an SQLite connection must not
    // be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      Log::SetStderr(false);
      PreferencesStore store(file);
      // The child never leaves this loop except by _exit or the kill, so it cannot run on into the
      // parent's checks.
      for (std::int32_t burst = 1;; ++burst) {
        for (int k = 0; k < Keys; ++k) {
          store.SetInt("k" + std::to_string(k), burst);
          // Length and letter both follow from the burst number, so a mix of two bursts shows.
          // Burst 27 writes 227 times 'b': 200 + 27, and 27 % 26 = 1.
          store.SetString("t" + std::to_string(k), std::string(200 + burst % 50, static_cast<char>('a' + burst % 26)));
        }
        if (!store.Commit()) ::_exit(3);
        // Sent only after Commit returned true, so each number the parent reads stands for a
        // finished commit.
        if (::write(pipeFds[1], &burst, sizeof burst) != sizeof burst) ::_exit(4);
      }
    }
    ::close(pipeFds[1]);
    std::int32_t acknowledged = 0;
    // The rounds wait for bursts 20, 37, 54 and 71, so the kill meets files of different ages.
    const std::int32_t killAfter = 20 + round * 17;
    while (acknowledged < killAfter) {
      // The parent has closed its own write end, so if the child dies early this read returns 0
      // and fails instead of blocking forever.
      ASSERT_EQ(::read(pipeFds[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    // A child that gave up with exit code 3 or 4 fails here, since it was not ended by the signal.
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferencesStore store(file);
    ASSERT_EQ(store.State(), PreferencesStore::OpenState::Opened);
    const std::int32_t burst = store.GetInt("k0", -1);
    // The child may commit further bursts between the last number read and the kill, so the store
    // can be ahead of it but never behind.
    EXPECT_GE(burst, acknowledged);
    for (int k = 0; k < Keys; ++k) {
      EXPECT_EQ(store.GetInt("k" + std::to_string(k), -1), burst);
      EXPECT_EQ(store.GetString("t" + std::to_string(k)),
                std::string(200 + burst % 50, static_cast<char>('a' + burst % 26)));
    }
  }
}

}  // namespace
}  // namespace Engine
