#include "SwipeGame.h"

#include "platform/json/JsonMapper.h"
#include "platform/store/AtomicFile.h"
#include "reward/redeem/RdmSdkManager.h"
#include "sdk/redeem/RdmApi.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using GameTests::SwipeGame;
using Request = std::pair<std::string, std::string>;

// An open redeem module that records what the swipe loop asked for and refuses it, so no popup
// covers the stack and the next tap still swipes (the popups have tests of their own).
class OpenModule final : public RdmSdkManager::Source {
 public:
  explicit OpenModule(std::vector<Request>& asked) : _asked(asked) {}
  // Already open: a start request has nothing to do.
  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess, RdmNS::OpenRdmFail) override {}
  RdmNS::RdmStatus Status() const override { return RdmNS::RdmStatus::RDM_OPEN; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override {
    _asked.emplace_back(currency, eventName);
    return RdmNS::CanShowResult::Fail("recorded by the test");
  }

 private:
  std::vector<Request>& _asked;
};

class PacingScenarioTest : public ::testing::Test {
 protected:
  PacingScenarioTest() : folder(GameTests::TestFolder("pacing")) {
    Engine::Log::SetStderr(getenv("GC_DEBUG") != nullptr);
    RdmSdkManager::InstallSource(std::make_unique<OpenModule>(asked));
  }
  ~PacingScenarioTest() override {
    RdmSdkManager::InstallSource(nullptr);
    Engine::Log::SetStderr(true);
  }
  // The popups the loop asked for (the fixed bonus asks for a decision too, but opens none).
  std::vector<Request> Popups() const {
    std::vector<Request> popups;
    for (const Request& request : asked) {
      if (request.second != "BonusTimePP") popups.push_back(request);
    }
    return popups;
  }
  void PutRecord(const PlayerInfo& info) const {
    ASSERT_TRUE(Engine::AtomicFile::Write(folder / DataManager::FileName, Engine::Json::ToJsonText(info)));
  }

  std::filesystem::path folder;
  std::vector<Request> asked;
};

TEST_F(PacingScenarioTest, FirstTapsAndTheThirtyTapCycleAskForTheirRewardPopups) {
  PlayerInfo info;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  ASSERT_TRUE(PPSystem::IsOpenPpSystem());

  g.Tap("RealMoney");
  EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "FreePP"}}));
  g.Tap("RealMoney");
  EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "FreePP"}, {"Amazon", "FreeAm"}}));
  EXPECT_EQ(Engine::Prefs::GetInt("ClickCount"), 2);
  asked.clear();

  // Taps 3 to 10: the tenth earns the T10 box, asked for after the 2 s launch; no gift box form.
  g.TapTimes("RealMoney", 8);
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(SwipeGame::Root().GameCanStart());
  g.game.Seconds(2.1f);
  EXPECT_FALSE(SwipeGame::FormShown("GiftBoxUIForm"));
  EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "LevelPP"}}));
  g.TapTimes("RealMoney", 10);
  g.game.Seconds(2.1f);
  g.TapTimes("RealMoney", 10);
  g.game.Seconds(2.1f);
  EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "LevelPP"}, {"Amazon", "LevelAM"}, {"USD", "LevelPP"}}));
  EXPECT_EQ(SwipeGame::Record().onPPClickCount, 0);
  EXPECT_EQ(SwipeGame::Record().giftBoxLv, 1);  // the idle game's gift box level stays
}

TEST_F(PacingScenarioTest, FirstTapRewardsAreNeverAskedAgainAndEveryThirdLevelUpAsks) {
  PlayerInfo info;
  info.moneySum = 1000000;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  {
    SwipeGame g(folder);
    g.game.Store().SetInt("ClickCount", 2);
    ASSERT_TRUE(g.StartUntilPlayable());
    g.TapTimes("RealMoney", 3);
    EXPECT_TRUE(Popups().empty());
    for (int up = 1; up <= 6; ++up) g.Tap("btnUp");
    EXPECT_EQ(SwipeGame::Record().moneyValueLv, 7);
    EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "LevelUpPP"}, {"USD", "LevelUpPP"}}));
  }
}

TEST_F(PacingScenarioTest, TenTimesSwipesPayTheFixedBonusAndDeferRewardsToTheNextFrame) {
  PlayerInfo info;
  info.disNextLevelAmount = 100000;
  PutRecord(info);
  SwipeGame g(folder);
  ASSERT_TRUE(g.StartUntilPlayable());
  g.Tap("btnX10");
  ASSERT_TRUE(g.RunUntil([] { return SwipeGame::Root().IsClickX10() && !SwipeGame::FormShown("CountDownUIForm"); }, 4.f));
  asked.clear();

  // The first tap during the prop: the bonus is asked at once, the FreePP popup only a frame later.
  std::string error;
  ASSERT_TRUE(Engine::UIScript::PointerAtTarget("RealMoney", false, error)) << error;
  g.game.Frames(1);
  EXPECT_EQ(asked, (std::vector<Request>{{"USD", "BonusTimePP"}}));
  EXPECT_TRUE(Popups().empty());
  EXPECT_NEAR(RdmNS::RdmApi::GetCash("USD"), 0.10f, 1e-6) << "10 cents a swipe, whatever the decision said";
  ASSERT_TRUE(Engine::UIScript::PointerAtTarget("RealMoney", true, error)) << error;
  g.game.Frames(1);
  EXPECT_EQ(Popups(), (std::vector<Request>{{"USD", "FreePP"}}));
}

}  // namespace
