/*
 * Exercises the log's three outputs (the in-memory ring, the file and stderr) and the two text
 * helpers, MaskId and TerminalText. The Log calls are static, so their state outlives a test; the
 * fixture clears the ring before each test and puts the file, its limit and stderr back
 * afterwards. File tests follow one order: set the limit, set the file, log, detach it with an
 * empty path, then read it.
 */
#include "platform/log/Log.h"
#include "platform/log/TerminalText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override {
    Log::SetFile({});
    Log::SetFileLimit(Log::DefaultFileBytes);
    Log::SetStderr(true);
  }
  // A fresh, empty folder of its own for each test.
  static std::filesystem::path Folder(const std::string& name) {
    // The test's name keeps tests apart and the process id keeps parallel runs apart. A folder
    // left from an earlier process with the same id is removed first.
    const auto folder = std::filesystem::path(testing::TempDir()) / ("logtest-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  // A file that can't be opened gives an empty list, so callers have to check for lines before
  // they trust a loop over them.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    // The mask drops the file-type bits. A failed stat gives 0, which cannot pass for the expected
    // 0600.
    return ::stat(file.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 0777) : 0u;
  }
};

TEST_F(LogTest, RingKeepsLevelsAndDropsOldestPastCapacity) {
  Log::Warning("first");
  // With "first" this makes one message more than the ring holds, so "first" falls out; "last"
  // then pushes out one filler.
  for (std::size_t i = 0; i < Log::RingCapacity; ++i) Log::Info("filler");
  Log::Error("last");
  const auto recent = Log::Recent();
  ASSERT_EQ(recent.size(), Log::RingCapacity);
  EXPECT_FALSE(Log::RecentContains("first"));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "last"));
  // The level and the text have to match in the same entry.
  EXPECT_FALSE(Log::RecentContains(LogLevel::Info, "last"));
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);
}

TEST_F(LogTest, FileGetsWholeLinesFromManyThreads) {
  // The test does not create this folder; setting the log file has to do it.
  const auto file = std::filesystem::path(testing::TempDir()) / ("logtest-" + std::to_string(getpid())) / "engine.log";
  // The log appends to a file that exists, so leftover lines would spoil the count of 4 x 250 =
  // 1000.
  std::filesystem::remove(file);
  Log::SetFile(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] { for (int i = 0; i < 250; ++i) Log::Info("line from a worker"); });
  }
  for (auto& thread : threads) thread.join();
  Log::SetFile({});
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(line, "[info] line from a worker");
    ++lines;
  }
  EXPECT_EQ(lines, 1000);
}

TEST_F(LogTest, UnwritableFileIsDroppedNotThrown) {
  // /proc takes no new folders, so the file cannot be opened even by root. The message still has
  // to reach the ring.
  Log::SetFile("/proc/no-such-folder/engine.log");
  Log::Info("still logged");
  EXPECT_TRUE(Log::RecentContains("still logged"));
}

// One line per number, in order: the rotated files hold the oldest, the file the newest, each
// within the limit and none with a cut line.
TEST_F(LogTest, FileRotatesBetweenWholeLinesKeepingTwoOldFiles) {
  const auto file = Folder("rotate") / "engine.log";
  Log::SetFileLimit(Log::MinFileBytes);
  Log::SetFile(file);
  const std::string padding(90, '.');
  const int written = 200;  // about 20 kB: four rotations at 4 kB
  // Each line takes 105 to 107 bytes with its newline, depending on the digits of i.
  for (int i = 0; i < written; ++i) Log::Info("line " + std::to_string(i) + " " + padding);
  Log::SetFile({});
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".3"));
  std::vector<std::string> kept;
  // Oldest file first, so that kept ends up in the order of logging.
  for (const std::string& name : {file.string() + ".2", file.string() + ".1", file.string()}) {
    ASSERT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_LE(std::filesystem::file_size(name), Log::MinFileBytes) << name;
    EXPECT_GT(std::filesystem::file_size(name), 0u) << name;
    EXPECT_EQ(Mode(name), 0600u) << name;
    for (const std::string& line : Lines(name)) kept.push_back(line);
  }
  // At over 100 bytes a line, two full old files hold slightly fewer lines than this bound, so
  // lines from the current file have to make up the rest.
  ASSERT_GT(kept.size(), 2u * Log::MinFileBytes / 100);
  // The last number is 199, so the count of kept lines fixes the first: with 80 kept, the loop
  // below expects 120 to 199. A line lost or doubled at a rotation would shift the numbers and
  // fail.
  const int first = written - static_cast<int>(kept.size());
  EXPECT_GT(first, 0) << "the oldest lines are gone";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i], "[info] line " + std::to_string(first + static_cast<int>(i)) + " " + padding);
  }
}

TEST_F(LogTest, RotationUnderManyThreadsNeverTearsALine) {
  const auto file = Folder("rotate-threads") / "engine.log";
  Log::SetFileLimit(Log::MinFileBytes);
  Log::SetFile(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // 1000 lines of 26 bytes are far more than three files of the minimum size hold. The oldest
    // are therefore gone, and the test checks that lines are whole instead of counting them.
    threads.emplace_back([] { for (int i = 0; i < 250; ++i) Log::Info("line from a worker"); });
  }
  for (auto& thread : threads) thread.join();
  Log::SetFile({});
  for (const std::string& name : {file.string() + ".2", file.string() + ".1", file.string()}) {
    const auto lines = Lines(name);
    EXPECT_FALSE(lines.empty()) << name;
    for (const std::string& line : lines) EXPECT_EQ(line, "[info] line from a worker") << name;
  }
}

// The file is the owner's alone, whether the log makes it or finds it made wider.
TEST_F(LogTest, FileIsOwnerOnlyEvenWhenItExistedWider) {
  const auto folder = Folder("mode");
  const auto fresh = folder / "fresh.log";
  const auto wide = folder / "wide.log";
  // The temporary stream closes at the end of this statement, so the line is in the file before
  // its mode is widened and the log opens it.
  std::ofstream(wide) << "[info] from before\n";
  std::filesystem::permissions(wide, std::filesystem::perms::all);
  for (const auto& file : {fresh, wide}) {
    Log::SetFile(file);
    Log::Info("kept private");
    Log::SetFile({});
    EXPECT_EQ(Mode(file), 0600u) << file;
    EXPECT_EQ(Lines(file).back(), "[info] kept private") << file;
  }
  EXPECT_EQ(Lines(wide).front(), "[info] from before") << "appended, not replaced";
}

struct MaskCase {
  const char* id;
  const char* masked;
};

class MaskIdTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskIdTest, KeepsAFewLeadingCharactersAndTheLength) {
  EXPECT_EQ(Log::MaskId(GetParam().id), GetParam().masked);
}

// A quarter of the length, rounded down and at most four, is shown: 36 gives 4, 11 gives 2, 7
// gives 1 and 3 gives none. The last case has 8 characters in 16 bytes; counting bytes would end
// it in (16).
INSTANTIATE_TEST_SUITE_P(
    Log, MaskIdTest,
    ::testing::Values(MaskCase{"3b6a728a-ba4f-43c0-b23b-16a550a90bc8", "3b6a\u2026(36)"},  // device, advertising id
                      MaskCase{"ed38b82e399507bd", "ed38\u2026(16)"},                      // Android id
                      MaskCase{"1635882166643-8231482839166728903", "1635\u2026(33)"},     // attribution id
                      // Short texts show a quarter of their characters at most.
                      MaskCase{"abcdefghijk", "ab\u2026(11)"}, MaskCase{"abcdefg", "a\u2026(7)"},
                      MaskCase{"abc", "\u2026(3)"}, MaskCase{"", "\u2026(0)"},
                      // Characters, not bytes: a multi-byte one is never cut.
                      MaskCase{"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u2026(8)"}));

// One written text with the output expected for a colour terminal and for plain text.
struct TagCase {
  const char* written;
  const char* ansi;
  const char* plain;
};

class TerminalTextTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TerminalTextTest, RichTextTagsBecomeColoursOrNothing) {
  const TagCase& c = GetParam();
  EXPECT_EQ(TerminalText(c.written, TagOutput::Ansi), c.ansi);
  EXPECT_EQ(TerminalText(c.written, TagOutput::Plain), c.plain);
}

// The code 0 resets all styles at once, so closing a colour inside bold writes 0 and then 1 again.
// Hex pairs become decimal: FF8000 is 255;128;0, and of eight digits the last two are dropped. A
// colour needs a known name or a valid digit count, and five digits are refused. The closing tag
// after a refused colour still disappears.
INSTANTIATE_TEST_SUITE_P(
    Log, TerminalTextTest,
    ::testing::Values(
        // The framework log's prefix: closing the colour keeps the bold that is still open.
        TagCase{"<b><color=cyan>[Info]</color></b> hello", "\x1b[1m\x1b[36m[Info]\x1b[0m\x1b[1m\x1b[0m hello",
                "[Info] hello"},
        TagCase{"<color=#FF8000>hot</color> <i>x</i>", "\x1b[38;2;255;128;0mhot\x1b[0m \x1b[3mx\x1b[0m", "hot x"},
        TagCase{"<color=#11223344>a</color>", "\x1b[38;2;17;34;51ma\x1b[0m", "a"},
        TagCase{"<color=orange>o</color>", "\x1b[38;2;255;165;0mo\x1b[0m", "o"},
        // No terminal equivalent of a size: dropped either way.
        TagCase{"<size=40>big</size>", "big", "big"},
        // A style left open is reset at the end of the line.
        TagCase{"<b>bold to the end", "\x1b[1mbold to the end\x1b[0m", "bold to the end"},
        // Not the rich-text tags: left as written.
        TagCase{"a < b and c<d>", "a < b and c<d>", "a < b and c<d>"},
        TagCase{"<color=nosuch>x</color>", "<color=nosuch>x", "<color=nosuch>x"},
        TagCase{"<color=#12345>x", "<color=#12345>x", "<color=#12345>x"},
        TagCase{"<size=big>x", "<size=big>x", "<size=big>x"},
        TagCase{"unclosed <b", "unclosed <b", "unclosed <b"},
        TagCase{"", "", ""}));

TEST_F(LogTest, TagsReachTheRingAsWrittenButNotTheFileOrAPipe) {
  const auto file =
      std::filesystem::path(testing::TempDir()) / ("logtest-tags-" + std::to_string(getpid())) / "engine.log";
  std::filesystem::remove(file);
  Log::SetFile(file);
  // The fixture turned stderr off, so it has to be on again for the capture to see anything.
  Log::SetStderr(true);
  testing::internal::CaptureStderr();  // a pipe, not a terminal
  Log::Warning("<b><color=yellow>[Warning]</color></b> careful");
  const std::string err = testing::internal::GetCapturedStderr();
  Log::SetStderr(false);
  Log::SetFile({});
  // The log adds the lower-case level itself; the capitalised one is part of the message and stays
  // once its tags are gone.
  EXPECT_EQ(err, "[warning] [Warning] careful\n");
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "[warning] [Warning] careful");
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_EQ(Log::Recent()[0].text, "<b><color=yellow>[Warning]</color></b> careful");
}

}  // namespace
}  // namespace Engine
