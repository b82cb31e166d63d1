#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/store/TempFolder.h"

namespace Engine {
namespace {

TEST(AtomicFile, WritesReadsAndReplacesWholeFiles) {
  TempFolder folder;
  const auto file = folder / "sub" / "dir" / "data.bin";
  const std::string bytes = std::string("binary\0data\n", 12) + std::string(100000, 'x');
  ASSERT_TRUE(AtomicFile::Write(file, bytes)) << AtomicFile::Write(file, bytes).error;
  const auto read = AtomicFile::Read(file);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.bytes, bytes);

  ASSERT_TRUE(AtomicFile::Write(file, ""));
  EXPECT_EQ(*AtomicFile::Read(file).bytes, "");
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(AtomicFile, ErrorsAreTextNotExceptions) {
  TempFolder folder;
  const auto missing = AtomicFile::Read(folder / "missing.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("missing.txt"), std::string::npos);
  EXPECT_FALSE(AtomicFile::Read(folder.Path()));  // a folder is not a file

  ASSERT_TRUE(AtomicFile::Write(folder / "plain", "x"));
  const auto underFile = AtomicFile::Write(folder / "plain" / "child.txt", "y");
  EXPECT_FALSE(underFile);
  EXPECT_FALSE(underFile.error.empty());
  // A target that is a folder: the rename fails and the temporary file is cleaned up.
  std::filesystem::create_directories(folder / "taken" / "inner");
  EXPECT_FALSE(AtomicFile::Write(folder / "taken", "z"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// A child replaces a file with a large new content and is killed while the bytes are still
// being written: the old content must be there, whole.
TEST(AtomicFile, KillDuringAWriteLeavesTheOldFileWhole) {
  constexpr std::size_t Huge = 256u << 20;
  TempFolder folder;
  const auto file = folder / "record.json";
  const std::string old(300000, 'o');
  ASSERT_TRUE(AtomicFile::Write(file, old));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string huge(Huge, 'n');
    for (;;) AtomicFile::Write(file, huge);
  }
  // Wait until a temporary file exists and holds part of the new bytes.
  bool seenPartial = false;
  for (int i = 0; i < 20000 && !seenPartial; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(entry.path(), ec);
      if (!ec && entry.path() != file && size > 0 && size < (Huge)) seenPartial = true;
    }
    if (!seenPartial) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(seenPartial);
  const auto read = AtomicFile::Read(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read.bytes, old);
}

TEST(AtomicFile, AWriteKeepingABackupKeepsWhatTheFileHeldWithTwoFlushes) {
  struct Case {
    const char* name;
    const char* fileBefore;    // nullptr: no file
    const char* backupBefore;  // nullptr: no backup
    const char* backupAfter;   // nullptr: still no backup
  };
  const Case cases[] = {
      {"first write", nullptr, nullptr, nullptr},
      {"no backup yet", "old", nullptr, "old"},
      {"backup replaced", "old", "older", "old"},
      {"file gone, backup kept", nullptr, "older", "older"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "record.txt";
    const auto backup = folder / "record.txt.bak";
    if (c.fileBefore != nullptr) {
      ASSERT_TRUE(AtomicFile::Write(file, c.fileBefore));
    }
    if (c.backupBefore != nullptr) {
      ASSERT_TRUE(AtomicFile::Write(backup, c.backupBefore));
    }
    AtomicFile::DiskOps ops;
    ASSERT_TRUE(AtomicFile::WriteKeepingBackup(file, "new", backup, &ops));
    EXPECT_EQ(*AtomicFile::Read(file).bytes, "new");
    const auto kept = AtomicFile::Read(backup);
    EXPECT_EQ(kept.bytes, c.backupAfter != nullptr ? std::optional<std::string>(c.backupAfter) : std::nullopt);
    EXPECT_EQ(ops.fsyncs, 2u);
    EXPECT_EQ(ops.files, 1u);
    // Nothing but the file and its backup is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), c.backupAfter != nullptr ? 2 : 1);
  }
  // The backup must sit beside the file: a link or rename cannot cross folders safely.
  TempFolder folder;
  EXPECT_FALSE(AtomicFile::WriteKeepingBackup(folder / "a.txt", "x", folder / "sub" / "a.txt.bak"));
}

// A child writes numbered versions with backups and is killed at a random point: the file is
// always there, whole, and the backup is a whole older (or the same) version.
TEST(AtomicFile, KillDuringWritesKeepingABackupLeavesBothWhole) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    const auto file = folder / "record.txt";
    const auto backup = folder / "record.txt.bak";
    const auto version = [](int n) { return std::to_string(n) + ":" + std::string(4000 + n % 100, 'v'); };
    ASSERT_TRUE(AtomicFile::Write(file, version(0)));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      for (int n = 1;; ++n) {
        if (!AtomicFile::WriteKeepingBackup(file, version(n), backup)) ::_exit(3);
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ::close(pipeFds[1]);
    int acknowledged = 0;
    while (acknowledged < 30 + round * 23) {
      ASSERT_EQ(::read(pipeFds[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    const auto parse = [&](const std::filesystem::path& path) {
      const std::string text = AtomicFile::Read(path).bytes.value_or("missing");
      const int n = std::atoi(text.c_str());
      return text == version(n) ? n : -1;
    };
    const int inFile = parse(file);
    const int inBackup = parse(backup);
    EXPECT_GE(inFile, acknowledged);
    EXPECT_GE(inBackup, acknowledged - 1);
    EXPECT_LE(inBackup, inFile);
  }
}

// What killed writes of a file left behind goes, and nothing else in the folder does.
TEST(AtomicFile, RemovesTheTemporariesOfDeadWritersOnly) {
  TempFolder folder;
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead);
  const std::string self = std::to_string(::getpid());
  const char* stale[] = {".data.txt.tmp-PID-0", ".data.txt.tmp-PID-17"};
  // Near misses, in-use names and other targets' leftovers stay.
  const std::vector<std::string> kept = {
      ".data.txt.tmp-" + self + "-3",  ".data.txt.tmp-1-0",       ".data.txt.tmp-" + gone + "-x",
      ".data.txt.tmp-" + gone + "-",   ".data.txt.tmp-" + gone,   ".data.txt.tmp--" + gone + "-1",
      ".data.txt.tmp-" + gone + "-1.bak", "data.txt.tmp-" + gone + "-1", ".other.txt.tmp-" + gone + "-1",
      ".data.txt.tmp-+" + gone + "-1", "data.txt.bak",
  };
  for (const char* name : stale) {
    std::string text = name;
    text.replace(text.find("PID"), 3, gone);
    std::ofstream(folder / text) << "partial";
  }
  for (const auto& name : kept) std::ofstream(folder / name) << "other";
  std::filesystem::create_directory(folder / (".data.txt.tmp-" + gone + "-9"));  // not a file
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "sub" / (".data.txt.tmp-" + gone + "-2")) << "another folder";

  ASSERT_TRUE(AtomicFile::Write(folder / "data.txt", "new"));
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "data.txt"), 2u);
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.insert(entry.path().filename().string());
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert({"data.txt", "sub", ".data.txt.tmp-" + gone + "-9"});
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(std::filesystem::exists(folder / "sub" / (".data.txt.tmp-" + gone + "-2")));
}

}  // namespace
}  // namespace Engine
