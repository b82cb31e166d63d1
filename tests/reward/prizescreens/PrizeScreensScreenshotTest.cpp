// The prize screens drawn with the built art, each as a player meets it: the prize center of each
// mode, a lucky draw under way in both modes, the collect prize panel and the achievements. The
// pictures land in <build>/screenshots/prize-*.png.
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/GiftDetailPanel.h"
#include "reward/prizescreens/PrizeCenter2AchievementPanel.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeCenter2Panel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "tests/reward/prizescreens/PrizeScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace PrizeScreenTests {
namespace {

class PrizeScreensScreenshotTest : public PrizeScene {
 protected:
  void SetUp() override {
    PrizeScene::SetUp();
    backend = ShotSupport::AttachOffscreen();
    RunFrames(1, Frame);
  }
  void Shoot(const std::string& file) {
    RunFrames(1, Frame);
    EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath(file).string()), "");
  }
  // Taps start and watches the video to its end.
  void StartDraw(LuckyDrawPanel& panel) {
    Tap(panel.StartDrawBtnBtn->GetGameObject());
    ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
    EndVideo(true);
    ASSERT_TRUE(panel.IsDrawing());
  }

  std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(PrizeScreensScreenshotTest, ThePuzzlePrizeCenterAndItsLuckyDraw) {
  SetCash(CurrencyName::GIFT, 7.f);
  PrizeCenterPanel::ShowPanel();
  Run(1.f);
  Shoot("prize-center-mode1.png");

  PrizeLuckyDrawPanel& draw = PrizeLuckyDrawPanel::ShowPanel();
  Run(0.6f);
  StartDraw(draw);
  Run(2.35f);
  Shoot("prize-lucky-draw-running.png");
  // The highlight is the brightest thing on the board: brighter than the cells beside it.
  Engine::GameObject& box = Find("PrizeLuckyDrawPanel/Back/SelectBox");
  const Engine::Vector2 at = box.GetComponent<Engine::RectTransform>()->ScreenCenter();
  // Up from the box's centre across its top edge: its frame is near white.
  int brightest = 0;
  for (int dy = 50; dy <= 90; ++dy) {
    const auto pixel = ShotSupport::PixelAt(*backend, static_cast<int>(at.x), static_cast<int>(at.y) - dy);
    brightest = std::max(brightest, pixel[0] + pixel[1] + pixel[2]);
  }
  EXPECT_GT(brightest, 700) << "a bright frame around the item it is on";

  while (draw.IsDrawing()) RunFrames(1, Frame);
  Run(0.6f);
  ASSERT_TRUE(CollectPrizePanel::Panel().isShowIng);
  Shoot("prize-collect.png");
}

TEST_F(PrizeScreensScreenshotTest, TheSinglePrizeCenterItsDrawAndAchievements) {
  PrizeCenterManager::Instance()->prizeMode = 2;
  SetCash(CurrencyName::GIFT, 6.f);
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 50);
  PrizeCenter2Panel::ShowPanel();
  Run(1.f);
  Shoot("prize-center-mode2.png");

  PrizeCenter2LuckyDrawPanel& draw = PrizeCenter2LuckyDrawPanel::ShowPanel();
  Run(0.6f);
  StartDraw(draw);
  Run(1.2f);
  Shoot("prize-lucky-draw-mode2.png");
  draw.Hide();
  Run(0.2f);

  PrizeCenter2AchievementPanel::ShowPanel();
  Run(0.6f);
  Shoot("prize-achievements.png");
}

TEST_F(PrizeScreensScreenshotTest, TheGiftDetailScreen) {
  PrizeCenterManager::Instance()->prizeMode = 3;
  RdmEntryCenterPanel::ShowPanel();
  GiftDetailPanel::ShowPanel();
  Run(0.8f);
  Shoot("prize-gift-detail.png");
}

}  // namespace
}  // namespace PrizeScreenTests
