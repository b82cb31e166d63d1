#include "SwipeGame.h"

#include "game/core/Haptics.h"
#include "game/views/GameUIFormController.h"
#include "game/views/WaitingPanel.h"
#include "platform/json/JsonMapper.h"
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>

namespace {

using GameTests::SwipeGame;

class SwipeLoopScenarioTest : public ::testing::Test {
 protected:
  SwipeLoopScenarioTest() : folder(GameTests::TestFolder("swipe")) {
    Engine::Log::SetStderr(getenv("GC_DEBUG") != nullptr);
    Engine::Log::ClearRecent();
    Haptics::Install(nullptr);
  }
  ~SwipeLoopScenarioTest() override {
    Engine::Time::SetTimeScale(1.f);
    Engine::Log::SetStderr(true);
  }

  static std::uint64_t Pulses() { return dynamic_cast<RecordingHaptics&>(Haptics::Device()).Total(); }
  // A record on disk before the game starts, as a returning player has it.
  void PutRecord(const PlayerInfo& info) const {
    ASSERT_TRUE(Engine::AtomicFile::Write(folder / DataManager::FileName, Engine::Json::ToJsonText(info)));
  }
  static int Money() { return SwipeGame::Record().moneySum; }

  std::filesystem::path folder;
};

TEST_F(SwipeLoopScenarioTest, FirstTapsGiftBoxAndSpecialSwipeOfANewPlayer) {
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  EXPECT_TRUE(SwipeGame::FormShown("GameUIForm"));
  EXPECT_FALSE(SwipeGame::PanelShown("LoadingPanel"));
  // The loop started from the loading panel's hide, five seconds into the game scene.
  EXPECT_GE(Engine::Time::ScaledTime(), 7.f);

  g.TapTimes("RealMoney", 9);
  EXPECT_EQ(Money(), 9);
  EXPECT_EQ(SwipeGame::Record().disNextLevelAmount, 91);
  EXPECT_EQ(Pulses(), 9u);

  // The tenth tap swipes and earns the first gift box: the launch effects hold input for 2 s.
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 10);
  EXPECT_EQ(SwipeGame::Record().giftBoxLv, 2);
  EXPECT_FALSE(SwipeGame::Root().GameCanStart());
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 10);
  g.game.Seconds(2.f);
  ASSERT_TRUE(SwipeGame::FormShown("GiftBoxUIForm"));
  g.Tap("RealMoney");  // the form takes the tap
  EXPECT_EQ(Money(), 10);
  EXPECT_EQ(Pulses(), 10u);
  g.Tap("FreeClick");
  EXPECT_EQ(Money(), 4010);
  EXPECT_FALSE(SwipeGame::FormShown("GiftBoxUIForm"));

  // Ten swipes counted: the next manual frame arms the special swipe, which pays ten times.
  g.game.Frames(1);
  EXPECT_TRUE(SwipeGame::Root().IsSpecial());
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 4020);
  EXPECT_FALSE(SwipeGame::Root().IsSpecial());
  EXPECT_EQ(SwipeGame::Root().CurrSwipeTimes(), 0);
  g.TapTimes("RealMoney", 10);
  EXPECT_EQ(Money(), 4030);
  EXPECT_EQ(SwipeGame::Record().disNextLevelAmount, 70);  // gift box money does not count toward the stage
}

TEST_F(SwipeLoopScenarioTest, TapsBesideTheStackOrOnTheHudDoNotSwipe) {
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  const std::uint64_t pulses = Pulses();
  // A corner of the background: no graphic of the game canvas takes it.
  Engine::UIScript::PointerAtReference(60.f, 1860.f, false);
  g.game.Frames(1);
  Engine::UIScript::PointerAtReference(60.f, 1860.f, true);
  g.game.Frames(1);
  g.Tap("btnUp");  // a HUD button (too little money to buy: nothing changes)
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(SwipeGame::Record().alreadyClickCount, 0);
  EXPECT_EQ(Pulses(), pulses);
}

TEST_F(SwipeLoopScenarioTest, TheHapticsSwitchButtonAndAnOpenPanelTakeTheTapAndDoNotSwipe) {
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  auto& recorder = dynamic_cast<RecordingHaptics&>(Haptics::Device());
  g.Tap("VibratorBtn");
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_EQ(g.game.Store().GetInt("VibratorEnable", -1), 0);
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(Pulses(), 0u);
  g.Tap("VibratorBtn");
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  EXPECT_EQ(recorder.Count(HapticTypes::Selection), 1u);  // felt only when turned on
  EXPECT_EQ(Money(), 1);

  WaitingPanel::ShowPanel();
  g.game.Frames(1);
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 1);
  WaitingPanel::HidePanel();
  g.game.Frames(1);
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 2);
}

TEST_F(SwipeLoopScenarioTest, StageChangeAdvancesSkinsAndCappedPropsAndHoldsInputDuringTheSlide) {
  PlayerInfo info;
  info.moneySum = 100000;
  info.disNextLevelAmount = 3;
  info.haveAutoPropsCount = 10;
  info.haveX10PropsCount = 9;
  info.giftBoxLv = 50;
  PutRecord(info);
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  EXPECT_EQ(SwipeGame::Record().moneySum, 100000);

  g.TapTimes("RealMoney", 3);
  const PlayerInfo& after = SwipeGame::Record();
  EXPECT_EQ(after.disNextLevelLv, 2);
  EXPECT_EQ(after.disNextLevelAmount, 400);
  EXPECT_EQ(after.bgIndex, 2);
  EXPECT_EQ(after.realMoneyIndex, 2);
  EXPECT_EQ(after.haveAutoPropsCount, 10);  // never more than 10
  EXPECT_EQ(after.haveX10PropsCount, 10);
  EXPECT_FALSE(SwipeGame::Root().GameCanStart());
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 100003);
  g.game.Seconds(1.f);
  EXPECT_TRUE(SwipeGame::Root().GameCanStart());
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 100004);

  // Level-up price lv x lv x 60, paid from the sum.
  g.Tap("btnUp");
  EXPECT_EQ(SwipeGame::Record().moneyValueLv, 2);
  EXPECT_EQ(Money(), 100004 - 60);
  g.Tap("btnUp");
  EXPECT_EQ(SwipeGame::Record().moneyValueLv, 3);
  EXPECT_EQ(Money(), 100004 - 60 - 240);
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 100004 - 300 + 3);
}

TEST_F(SwipeLoopScenarioTest, TheBandAdvancesAndItsFormShowsAtEveryTenthLevel) {
  struct Case {
    int levelBefore;
    int bandBefore;
    int bandAfter;
    bool formShown;
  };
  const Case cases[] = {{9, 1, 2, true}, {19, 2, 3, true}, {89, 9, 1, true}, {10, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelBefore);
    const auto caseFolder = folder / std::to_string(c.levelBefore);
    std::filesystem::create_directories(caseFolder);
    PlayerInfo info;
    info.moneySum = 2000000000;
    info.moneyValueLv = c.levelBefore;
    info.moneyStringIndex = c.bandBefore;
    ASSERT_TRUE(Engine::AtomicFile::Write(caseFolder / DataManager::FileName, Engine::Json::ToJsonText(info)));
    SwipeGame g(caseFolder);
    ASSERT_TRUE(g.StartUntilPlayable());
    g.Tap("btnUp");
    EXPECT_EQ(SwipeGame::Record().moneyValueLv, c.levelBefore + 1);
    EXPECT_EQ(SwipeGame::Record().moneyStringIndex, c.bandAfter);
    EXPECT_EQ(SwipeGame::FormShown("GetMoneyStringUIForm"), c.formShown);
  }
}

TEST_F(SwipeLoopScenarioTest, AutoSwipeRunsFiveSecondsAfterItsCountdownAndStandsStillAtTimeScaleZero) {
  PlayerInfo info;
  info.giftBoxLv = 50;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.Tap("btnAuto");
  EXPECT_EQ(SwipeGame::Record().haveAutoPropsCount, 0);
  EXPECT_TRUE(SwipeGame::FormShown("CountDownUIForm"));
  // Nothing swipes during the 3-2-1 countdown, which runs on scaled time.
  Engine::Time::SetTimeScale(0.f);
  g.game.Seconds(5.f);
  EXPECT_FALSE(SwipeGame::Root().IsAutoSwipe());
  Engine::Time::SetTimeScale(1.f);
  ASSERT_TRUE(g.RunUntil([] { return SwipeGame::Root().IsAutoSwipe(); }, 4.f));
  EXPECT_EQ(Money(), 0);
  const int atStart = Money();
  g.game.Seconds(1.f);
  const int afterOneSecond = Money();
  EXPECT_GE(afterOneSecond - atStart, 15);
  EXPECT_LE(afterOneSecond - atStart, 21);
  Engine::Time::SetTimeScale(0.f);
  g.game.Seconds(2.f);
  EXPECT_EQ(Money(), afterOneSecond);
  g.Tap("RealMoney");  // no manual taps during auto swipe
  EXPECT_EQ(Money(), afterOneSecond);
  Engine::Time::SetTimeScale(1.f);

  ASSERT_TRUE(g.RunUntil([] { return !SwipeGame::Root().IsAutoSwipe(); }, 5.f));
  // One swipe per 0.05 s at most once per frame: at 60 frames a second every third frame.
  EXPECT_GE(Money(), 95);
  EXPECT_LE(Money(), 101);
  const int total = Money();
  g.Tap("RealMoney");
  EXPECT_GT(Money(), total);
}

TEST_F(SwipeLoopScenarioTest, TenTimesPropPaysTenForEverySwipeAndArmsNoSpecial) {
  PlayerInfo info;
  info.giftBoxLv = 50;
  info.moneyValueLv = 3;
  info.disNextLevelAmount = 100000;  // no stage change (and its slide) on the way
  PutRecord(info);
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  ASSERT_EQ(SwipeGame::Record().moneyValueLv, 3);
  g.Tap("btnX10");
  EXPECT_EQ(SwipeGame::Record().haveX10PropsCount, 0);
  ASSERT_TRUE(g.RunUntil([] { return SwipeGame::Root().IsClickX10() && !SwipeGame::FormShown("CountDownUIForm"); }, 4.f));
  g.TapTimes("RealMoney", 12);
  EXPECT_EQ(Money(), 12 * 30);
  EXPECT_FALSE(SwipeGame::Root().IsSpecial());
  g.game.Seconds(5.f);
  EXPECT_FALSE(SwipeGame::Root().IsClickX10());
  // The swipes of the prop counted: the first manual frame after it arms the special swipe.
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 12 * 30 + 30);
  g.Tap("RealMoney");
  EXPECT_EQ(Money(), 12 * 30 + 33);
}

TEST_F(SwipeLoopScenarioTest, ARestartReadsTheRecordBackAndHapticsOffStaysOff) {
  {
    SwipeGame g(folder);
    ASSERT_TRUE(g.StartUntilPlayable());
    VibratorManager::SetVibratorEnable(false);
    g.TapTimes("RealMoney", 5);
    EXPECT_EQ(Pulses(), 0u);
    // A change made after the last frame: quitting writes it.
    ASSERT_NE(GameUIFormController::Instance, nullptr);
    GameUIFormController::Instance->SetMoneySum(7);
    EXPECT_TRUE(DataManager::Instance().HasPendingWrite());
  }
  VibratorManager::Reset();
  SwipeGame again(folder);
  ASSERT_TRUE(again.StartUntilPlayable());
  EXPECT_EQ(SwipeGame::Record().moneySum, 12);
  EXPECT_EQ(SwipeGame::Record().alreadyClickCount, 5);
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  again.Tap("RealMoney");
  EXPECT_EQ(Pulses(), 0u);
}

}  // namespace

namespace {

TEST_F(SwipeLoopScenarioTest, AReloadedGameSceneRegistersItsPoolsAgainAndPlays) {
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.TapTimes("RealMoney", 3);
  Engine::SceneManager::LoadScene("GameMain");
  g.game.Frames(2);
  ASSERT_NE(GameMainRoot::Find(), nullptr);
  EXPECT_FALSE(GameMainRoot::Find()->Initialised());
  ASSERT_TRUE(g.RunUntil([] { return GameMainRoot::Find()->GameCanStart(); }, 7.f));
  g.TapTimes("RealMoney", 2);
  EXPECT_EQ(Money(), 5);
  EXPECT_FALSE(Engine::Log::RecentContains(Engine::LogLevel::Error, "对象池"));
}

}  // namespace
