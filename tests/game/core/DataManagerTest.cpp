#include "game/core/DataManager.h"

#include "game/core/PlayerInfoText.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <vector>
#include <string>
#include <unistd.h>

namespace {

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testing::TempDir()) /
             ("player-" + std::to_string(getpid()) + "-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::DataFolders::SetPersistent(folder);
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
  }
  void TearDown() override {
    Engine::DataFolders::SetPersistent({});
    Engine::Log::SetStderr(true);
  }
  std::filesystem::path File() const { return folder / DataManager::FileName; }
  std::filesystem::path Backup() const { return folder / (std::string(DataManager::FileName) + DataManager::BackupSuffix); }
  static void Put(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string Text(const std::filesystem::path& file) { return *Engine::AtomicFile::Read(file).bytes; }

  std::filesystem::path folder;
  DataManager& data = DataManager::Instance();
};

TEST_F(DataManagerTest, NewInstallWritesTheDefaultsAndARestartReadsThemBack) {
  data.LoadPlayerInfo();
  EXPECT_EQ(data.LastLoadSource(), DataManager::LoadSource::NewInstall);
  EXPECT_EQ(data.playerInfo, PlayerInfo{});
  const auto written = Engine::Json::FromJsonText<PlayerInfo>(Text(File()));
  ASSERT_TRUE(written);
  EXPECT_EQ(*written.value, PlayerInfo{});
  EXPECT_NE(Text(File()).find("\"disNextLevelAmount\":100"), std::string::npos);

  PlayerInfo changed = data.GetPlayerInfo();
  changed.moneySum = 1234;
  changed.onPPClickCount = 7;
  data.SavePlayerInfo(changed);  // no world: written at once
  data.playerInfo = {};
  data.LoadPlayerInfo();
  EXPECT_EQ(data.LastLoadSource(), DataManager::LoadSource::File);
  EXPECT_EQ(data.playerInfo, changed);
}

TEST_F(DataManagerTest, HandsTheRecordOverAtMostOncePerFrameAndKeepsThePreviousFileAsBackup) {
  data.LoadPlayerInfo();
  Engine::World world;
  const auto writesBefore = data.FileWrites();
  PlayerInfo info = data.GetPlayerInfo();
  for (int swipe = 1; swipe <= 20; ++swipe) {
    info.moneySum = swipe;
    data.SavePlayerInfo(info);
    EXPECT_EQ(data.playerInfo.moneySum, swipe);  // readers see the change at once
  }
  EXPECT_EQ(data.FileWrites(), writesBefore);
  world.RunFrame(1.0f / 60);
  EXPECT_EQ(data.FileWrites(), writesBefore + 1);
  EXPECT_FALSE(data.HasPendingWrite()) << "handed to the writer at the end of the frame";
  EXPECT_TRUE(data.Flush());  // waits for the writer
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, 20);
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(Backup())).value->moneySum, 0);

  world.RunFrame(1.0f / 60);  // nothing changed: nothing written
  EXPECT_EQ(data.FileWrites(), writesBefore + 1);

  info.moneySum = 99;
  data.SavePlayerInfo(info);
  EXPECT_TRUE(data.HasPendingWrite());
  EXPECT_TRUE(data.Flush());  // quit before the frame ends
  EXPECT_FALSE(data.HasPendingWrite());
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, 99);
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(Backup())).value->moneySum, 20);
}

TEST_F(DataManagerTest, DamagedFilesFallBackToTheBackupThenToTheDefaults) {
  PlayerInfo good;
  good.moneySum = 500;
  good.disNextLevelLv = 3;
  const std::string goodText = Engine::Json::ToJsonText(good);
  struct Case {
    const char* name;
    const char* file;    // nullptr: no file
    const char* backup;  // "GOOD": the good record
    DataManager::LoadSource source;
    bool expectGood;
  };
  const Case cases[] = {
      {"truncated file, good backup", "{\"moneySum\":5", "GOOD", DataManager::LoadSource::Backup, true},
      {"empty file, good backup", "", "GOOD", DataManager::LoadSource::Backup, true},
      {"wrong types, good backup", "{\"moneySum\":\"lots\"}", "GOOD", DataManager::LoadSource::Backup, true},
      {"out of range, good backup", "{\"moneySum\":99999999999}", "GOOD", DataManager::LoadSource::Backup, true},
      {"no file, good backup", nullptr, "GOOD", DataManager::LoadSource::Backup, true},
      {"both damaged", "garbage", "also garbage", DataManager::LoadSource::Defaults, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(File());
    std::filesystem::remove(Backup());
    if (c.file != nullptr) Put(File(), c.file);
    Put(Backup(), std::string(c.backup) == "GOOD" ? goodText : c.backup);
    Engine::Log::ClearRecent();
    data.LoadPlayerInfo();
    EXPECT_EQ(data.LastLoadSource(), c.source) << c.name;
    EXPECT_EQ(data.playerInfo, c.expectGood ? good : PlayerInfo{}) << c.name;
    EXPECT_GT(Engine::Log::RecentCount(Engine::LogLevel::Warning), 0u) << c.name;
    // The main file is whole again after the load.
    EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value, data.playerInfo) << c.name;
  }
}

// What the damaged files held is kept beside the fresh ones, and later saves leave it alone.
TEST_F(DataManagerTest, UnreadableFilesAreMovedAsideBeforeAnythingIsWrittenOverThem) {
  const auto damaged = [&] {
    std::map<std::string, std::string> found;  // name without the time suffix -> text
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const auto at = name.find(".damaged-");
      if (at != std::string::npos) found[name.substr(0, at)] = Text(entry.path());
    }
    return found;
  };
  Put(File(), "garbage");
  Put(Backup(), "also garbage");
  data.LoadPlayerInfo();
  EXPECT_EQ(data.LastLoadSource(), DataManager::LoadSource::Defaults);
  PlayerInfo info = data.GetPlayerInfo();
  info.moneySum = 42;
  data.SavePlayerInfo(info);  // writes the file and, from what it held, the backup
  ASSERT_TRUE(data.Flush());
  const std::map<std::string, std::string> both = {{"playerInfo.txt", "garbage"}, {"playerInfo.txt.bak", "also garbage"}};
  EXPECT_EQ(damaged(), both);
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, 42);
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(Backup())).value, PlayerInfo{});
  EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Warning), 3u) << "both files, then the defaults";

  // A damaged file with a good backup is kept as well; the second one in a second gets its own name.
  Put(File(), "{\"moneySum\":");
  data.LoadPlayerInfo();
  EXPECT_EQ(data.LastLoadSource(), DataManager::LoadSource::Backup);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("playerInfo.txt.damaged-")) ++files;
  }
  EXPECT_EQ(files, 2u);
}

TEST(PlayerInfo, ProgressionFormulas) {
  struct Case {
    int lv, upLvPay, disNext, giftClicks, giftMoney;
  };
  const Case cases[] = {{1, 60, 100, 10, 2000}, {2, 240, 400, 20, 4000}, {3, 540, 900, 30, 6000}, {10, 6000, 10000, 100, 20000}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerInfo::ComputeUpLvPay(c.lv), c.upLvPay);
    EXPECT_EQ(PlayerInfo::ComputeDisNextValue(c.lv), c.disNext);
    EXPECT_EQ(PlayerInfo::ComputeGiftClickCount(c.lv), c.giftClicks);
    EXPECT_EQ(PlayerInfo::ComputeGiftBoxMoney(c.lv), c.giftMoney);
  }
}

}  // namespace

namespace {

TEST_F(DataManagerTest, WriteAtOnceWritesEverySaveBeforeItReturns) {
  data.LoadPlayerInfo();
  Engine::World world;
  data.SetWriteAtOnce(true);
  const auto writesBefore = data.FileWrites();
  PlayerInfo info = data.GetPlayerInfo();
  for (int swipe = 1; swipe <= 3; ++swipe) {
    info.moneySum = swipe;
    data.SavePlayerInfo(info);
    EXPECT_FALSE(data.HasPendingWrite());
    EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, swipe);
  }
  data.SetWriteAtOnce(false);
  EXPECT_EQ(data.FileWrites(), writesBefore + 3);
  world.RunFrame(1.0f / 60);
  EXPECT_EQ(data.FileWrites(), writesBefore + 3);
}

// Auto swipe saves twenty times a second: the file is written about once a second of play, never
// more than a second behind, at once on Flush, and with two fsyncs a write.
TEST_F(DataManagerTest, AChangingRecordIsWrittenAtMostOnceASecondOfPlay) {
  constexpr float Frame = 1.0f / 60;
  data.LoadPlayerInfo();
  Engine::World world;
  const auto writesBefore = data.FileWrites();
  PlayerInfo info = data.GetPlayerInfo();
  std::vector<int> writeFrames;
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 3 == 0) {
      ++info.moneySum;
      data.SavePlayerInfo(info);
    }
    const auto before = data.FileWrites();
    world.RunFrame(Frame);
    if (data.FileWrites() != before) writeFrames.push_back(frame);
  }
  ASSERT_FALSE(writeFrames.empty());
  EXPECT_EQ(writeFrames.front(), 0) << "the first change after a load goes at once";
  EXPECT_GE(writeFrames.size(), 5u);
  EXPECT_LE(writeFrames.size(), 6u);
  for (std::size_t i = 1; i < writeFrames.size(); ++i) {
    const int gap = writeFrames[i] - writeFrames[i - 1];
    EXPECT_GE(gap, 59) << "write " << i;  // a second of frames, give or take the float clock
    EXPECT_LE(gap, 61) << "write " << i;
  }
  EXPECT_EQ(data.FileWrites() - writesBefore, writeFrames.size());

  // Changes stop: the last one still reaches the file within a second.
  for (int frame = 0; frame < 62; ++frame) world.RunFrame(Frame);
  EXPECT_FALSE(data.HasPendingWrite());
  const auto afterTrailing = data.FileWrites();
  ASSERT_TRUE(data.Flush());
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, info.moneySum);

  // After a quiet second the next change goes at once; a pause in the interval it starts writes
  // the change after it at once.
  for (int frame = 0; frame < 61; ++frame) world.RunFrame(Frame);
  ++info.moneySum;
  data.SavePlayerInfo(info);
  world.RunFrame(Frame);
  EXPECT_EQ(data.FileWrites(), afterTrailing + 1);
  ++info.moneySum;
  data.SavePlayerInfo(info);
  world.RunFrame(Frame);
  EXPECT_TRUE(data.HasPendingWrite());
  ASSERT_TRUE(data.Flush());
  EXPECT_EQ(Engine::Json::FromJsonText<PlayerInfo>(Text(File())).value->moneySum, info.moneySum);
  // The backup is what the disk held before: the leading write's record, or, when the writer
  // merged it with the flushed one, the record before it.
  const int backedUp = Engine::Json::FromJsonText<PlayerInfo>(Text(Backup())).value->moneySum;
  EXPECT_LT(backedUp, info.moneySum);
  EXPECT_GE(backedUp, info.moneySum - 2);
  EXPECT_EQ(data.FileWrites(), afterTrailing + 2);

  // Two fsyncs a record write, the backup included (merged hand-overs write once).
  const Engine::AtomicFile::DiskOps disk = data.DiskUse();
  ASSERT_GT(disk.files, 0u);
  EXPECT_EQ(disk.fsyncs, 2 * disk.files);
  EXPECT_LE(disk.fsyncs, 2 * data.FileWrites());
}

// The save path's text is the record mapper's, byte for byte, whatever the buffer held before.
TEST(PlayerInfoText, MatchesTheRecordMapper) {
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  PlayerInfo distinct;
  std::int32_t next = 11;
  for (std::int32_t* field : {&distinct.moneySum, &distinct.disNextLevelLv, &distinct.disNextLevelAmount,
                              &distinct.haveAutoPropsCount, &distinct.moneyValueLv, &distinct.haveX10PropsCount,
                              &distinct.bgIndex, &distinct.realMoneyIndex, &distinct.moneyStringIndex,
                              &distinct.giftBoxLv, &distinct.alreadyClickCount, &distinct.onPPClickCount}) {
    *field = next;
    next += 11;
  }
  PlayerInfo extremes;
  extremes.moneySum = Max;
  extremes.disNextLevelAmount = Min;
  extremes.onPPClickCount = -1;
  extremes.giftBoxLv = 0;
  std::string buffer = std::string(500, '#');
  for (const PlayerInfo& info : {PlayerInfo{}, distinct, extremes}) {
    WritePlayerInfoText(info, buffer);
    EXPECT_EQ(buffer, Engine::Json::ToJsonText(info));
    const auto back = Engine::Json::FromJsonText<PlayerInfo>(buffer);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, info);
  }
}

}  // namespace
