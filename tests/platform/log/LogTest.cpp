#include "platform/log/Log.h"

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

}  // namespace
}  // namespace Engine
