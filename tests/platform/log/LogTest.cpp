#include "platform/log/Log.h"
#include "platform/log/TerminalText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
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
    Log::SetStderr(true);
  }
};

TEST_F(LogTest, RingKeepsLevelsAndDropsOldestPastCapacity) {
  Log::Warning("first");
  for (std::size_t i = 0; i < Log::RingCapacity; ++i) Log::Info("filler");
  Log::Error("last");
  const auto recent = Log::Recent();
  ASSERT_EQ(recent.size(), Log::RingCapacity);
  EXPECT_FALSE(Log::RecentContains("first"));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "last"));
  EXPECT_FALSE(Log::RecentContains(LogLevel::Info, "last"));
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 1u);
}

TEST_F(LogTest, FileGetsWholeLinesFromManyThreads) {
  const auto file = std::filesystem::path(testing::TempDir()) / ("logtest-" + std::to_string(getpid())) / "engine.log";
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
  Log::SetFile("/proc/no-such-folder/engine.log");
  Log::Info("still logged");
  EXPECT_TRUE(Log::RecentContains("still logged"));
}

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
  Log::SetStderr(true);
  testing::internal::CaptureStderr();  // a pipe, not a terminal
  Log::Warning("<b><color=yellow>[Warning]</color></b> careful");
  const std::string err = testing::internal::GetCapturedStderr();
  Log::SetStderr(false);
  Log::SetFile({});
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
