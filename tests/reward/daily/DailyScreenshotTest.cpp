// Both calendars drawn with the built art over the game, fully open on day 3 (two days signed).
// The pictures land in <build>/screenshots/daily-*.png.
#include "tests/reward/daily/DailyScene.h"
#include "tests/ui/forms/BuiltArt.h"

#include <gtest/gtest.h>

namespace DailyTests {
namespace {

class DailyScreenshotTest : public DailyScene {
 protected:
  void SetUp() override {
    DailyScene::SetUp();
    backend = ShotSupport::AttachOffscreen();
  }
  void SignTwoDays(const char* prefix, const char* lastKey) {
    Engine::Prefs::SetInt(std::string(prefix) + "0", 1);
    Engine::Prefs::SetInt(std::string(prefix) + "1", 1);
    Engine::Prefs::SetString(lastKey, DateOf(Noon - std::chrono::hours(24)));
  }
  std::shared_ptr<Engine::OffscreenBackend> backend;
};

TEST_F(DailyScreenshotTest, TheMainCalendarOnDayThree) {
  SignTwoDays("Day", "LastSignDay");
  Engine::Prefs::SetInt("TryToShowDailyTimes", 1);
  AnswerTime(Noon);
  ASSERT_TRUE(WaitForToday());
  FocusCycle();
  ASSERT_TRUE(RunUntil([&] { return MainPanel().isShowIng; }));
  Run(1.f);
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("daily-calendar.png").string()), "");
  // Beside the window the game shows through the dimmer at a fifth of its brightness.
  const auto beside = ShotSupport::PixelAt(*backend, 5, 950);
  EXPECT_LT(beside[0] + beside[1] + beside[2], 3 * 70);
}

TEST_F(DailyScreenshotTest, ThePrizeCalendarOnDayThree) {
  SignTwoDays("Day_PrizeCenter", "LastSignDay_PrizeCenter");
  AnswerTime(Noon);
  ASSERT_TRUE(WaitForToday());
  Engine::GameObject* backdrop = Engine::GameObject::Find("PanelCanvas")->FindChild("PrizeBackdrop");
  ASSERT_NE(backdrop, nullptr);
  backdrop->SetActive(true);
  PrizeCenter().ShowPrizeCenterDailyPanel(Engine::Handle<Engine::GameObject>(&PuzzleTarget()));
  Run(0.5f);
  EXPECT_EQ(PrizeCenterPanel().TodayIndex(), 2);
  EXPECT_EQ(backend->Screenshot(ShotSupport::ShotPath("daily-prize-calendar.png").string()), "");
}

}  // namespace
}  // namespace DailyTests
