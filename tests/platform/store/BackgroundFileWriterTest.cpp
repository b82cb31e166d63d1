/*
 * Checks a writer that takes whole-file writes through Submit and brings them to disk in the
 * background. Submissions for one file may be merged so that the newest bytes win, and Flush waits
 * for the outcome and tells whether it succeeded. A failed write stays pending for the next Flush,
 * and destruction writes what is left. The tests read results back from a temporary folder, so
 * they flush or destroy the writer before looking.
 */
#include "platform/store/BackgroundFileWriter.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

namespace Engine {
namespace {

// The marker stands in for a file that cannot be read, so a comparison fails with a clear text
// instead of using an empty optional.
std::string Text(const std::filesystem::path& file) { return AtomicFile::Read(file).bytes.value_or("<missing>"); }

BackgroundFileWriter::FileWrite Version(const TempFolder& folder, int version) {
  return {folder / "record.txt", "v" + std::to_string(version), folder / "record.txt.bak"};
}

TEST(BackgroundFileWriter, TheNewestBytesWinAndTheBackupIsAnOlderVersion) {
  TempFolder folder;
  ASSERT_TRUE(AtomicFile::Write(folder / "record.txt", "v0"));
  BackgroundFileWriter writer;
  constexpr int Versions = 200;
  // How many of these reach the disk depends on timing. If v1 is written and the rest merge into
  // v200, the backup holds v1; if all merge into one write, it holds v0.
  for (int version = 1; version <= Versions; ++version) writer.Submit(Version(folder, version));
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(Text(folder / "record.txt"), "v" + std::to_string(Versions));
  const std::string backup = Text(folder / "record.txt.bak");
  // This stops the test on "<missing>", which std::stoi below would throw on.
  ASSERT_EQ(backup.front(), 'v');
  const int backupVersion = std::stoi(backup.substr(1));
  EXPECT_LT(backupVersion, Versions);
  EXPECT_GE(writer.CompletedWrites(), 1u);
  EXPECT_LE(writer.CompletedWrites(), static_cast<std::uint64_t>(Versions));
  if (writer.CompletedWrites() == 1) {
    EXPECT_EQ(backup, "v0") << "one merged write keeps the oldest backup";
  }
}

// A start after a kill: the first write of a file clears the temporaries killed writes of it and
// of its backup left; another file's stay until that file is written.
TEST(BackgroundFileWriter, TheFirstWriteOfAFileClearsWhatKilledWritesOfItLeft) {
  TempFolder folder;
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  // An ended child keeps its process id until it is waited for; after this the id in the file
  // names belongs to no process.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead);
  for (const std::string name : {".a.txt.tmp-", ".a.txt.bak.tmp-", ".b.txt.tmp-"}) {
    std::ofstream(folder / (name + gone + "-0")) << "partial";
  }
  ASSERT_TRUE(AtomicFile::Write(folder / "a.txt", "old"));
  BackgroundFileWriter writer;
  // Naming the backup here also brings its leftovers into the cleanup, while b.txt is never
  // written and keeps its own.
  writer.Submit({folder / "a.txt", "new", folder / "a.txt.bak"});
  ASSERT_TRUE(writer.Flush());
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"a.txt", "a.txt.bak", ".b.txt.tmp-" + gone + "-0"}));
}

TEST(BackgroundFileWriter, AFailedWriteIsKeptAndFlushTriesItAgain) {
  TempFolder folder;
  Log::SetStderr(false);
  Log::ClearRecent();
  std::ofstream(folder / "blocker") << "a file where the folder should be";
  BackgroundFileWriter writer;
  writer.Submit({folder / "blocker" / "record.txt", "kept", std::nullopt});
  EXPECT_FALSE(writer.Flush());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "not written"));
  EXPECT_EQ(writer.CompletedWrites(), 0u);

  std::filesystem::remove(folder / "blocker");
  // Nothing is submitted again: Flush retries the kept write, which can now create the folder
  // where the blocking file stood.
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(Text(folder / "blocker" / "record.txt"), "kept");
  EXPECT_EQ(writer.CompletedWrites(), 1u);
  Log::SetStderr(true);
}

TEST(BackgroundFileWriter, ANewerSubmissionReplacesAFailedOne) {
  TempFolder folder;
  Log::SetStderr(false);
  std::ofstream(folder / "blocker") << "x";
  BackgroundFileWriter writer;
  writer.Submit({folder / "blocker" / "record.txt", "old", std::nullopt});
  EXPECT_FALSE(writer.Flush());
  std::filesystem::remove(folder / "blocker");
  // The newer bytes take the place of the failed ones, so the old text must not land on top of
  // them later.
  writer.Submit({folder / "blocker" / "record.txt", "new", std::nullopt});
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(Text(folder / "blocker" / "record.txt"), "new");
  Log::SetStderr(true);
}

// A file's later writes follow the backup name they are given, or keep none.
TEST(BackgroundFileWriter, EachWriteKeepsTheBackupItNames) {
  TempFolder folder;
  const auto file = folder / "record.txt";
  BackgroundFileWriter writer;
  struct Step {
    const char* bytes;
    std::optional<std::filesystem::path> backup;
  };
  const Step steps[] = {{"v1", folder / "a.bak"}, {"v2", folder / "a.bak"}, {"v3", folder / "b.bak"}, {"v4", std::nullopt}};
  for (const Step& step : steps) {
    writer.Submit(file, step.bytes, step.backup);
    // Flushing after each step prevents merging, so the four steps are four writes.
    ASSERT_TRUE(writer.Flush());
  }
  EXPECT_EQ(Text(file), "v4");
  // The first write found no file to keep. The second saved v1 here, the third saved v2 in b.bak,
  // and the fourth named no backup, so v3 is kept nowhere.
  EXPECT_EQ(Text(folder / "a.bak"), "v1");
  EXPECT_EQ(Text(folder / "b.bak"), "v2");
  EXPECT_EQ(writer.DiskUse().files, 4u);
  // Each write costs two flushes to disk, with or without a backup: 4 times 2.
  EXPECT_EQ(writer.DiskUse().fsyncs, 8u);
}

TEST(BackgroundFileWriter, DestructionWritesWhatIsPendingAndFilesStayApart) {
  TempFolder folder;
  {
    BackgroundFileWriter writer;
    // With i % 4, file0 is given 0, 4, 8, 12 and 16, so its last text is 16. No Flush follows; the
    // end of the scope must do the writing.
    for (int i = 0; i < 20; ++i) writer.Submit({folder / ("file" + std::to_string(i % 4)), std::to_string(i), std::nullopt});
  }
  std::set<std::string> texts;
  for (int i = 0; i < 4; ++i) texts.insert(Text(folder / ("file" + std::to_string(i))));
  EXPECT_EQ(texts, (std::set<std::string>{"16", "17", "18", "19"}));
}

}  // namespace
}  // namespace Engine
