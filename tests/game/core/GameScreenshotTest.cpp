// The start scene, the game scene and a few swipes drawn offscreen and checked by pixel: the
// loading bar half filled, the stage note, the counter's digits, the greyed level-up button, and
// what swipes put on screen (flying notes above the stack, a larger balance). The pictures are
// written to <build>/screenshots for looking at.
#include "GameShots.h"
#include "SwipeGame.h"

#include "platform/ui/UIScript.h"

#include <gtest/gtest.h>

namespace {

using GameTests::Frame;
using GameTests::PixelBox;
using GameTests::Rgb;
using GameTests::Shots;
using GameTests::SwipeGame;

double Saturation(Rgb c) {
  const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  return high <= 0 ? 0 : (high - low) / high;
}

// Mean colour distance between two equally large boxes of one frame, pixel by pixel.
double Alike(const Frame& frame, PixelBox a, PixelBox b) {
  double sum = 0;
  int count = 0;
  frame.ForEach(a, [&](int x, int y) {
    sum += GameTests::Distance(frame.At(x, y), frame.At(x - a.x0 + b.x0, y - a.y0 + b.y0));
    ++count;
  });
  return count == 0 ? 0 : sum / count;
}

TEST(GameScreenshotTest, StartSceneGameSceneAndSwipesDraw) {
  Engine::Log::SetStderr(false);
  SwipeGame g(GameTests::TestFolder("shots"));
  Shots shots;

  Qorvin::FrameworkEntry::Instance();
  Engine::SceneManager::LoadScene("Start");
  g.game.Seconds(1.f);
  const Frame start = shots.Draw();
  shots.Save("game-start.png");
  {
    // Half of the 2-second load: the left of the bar is filled (green), the right still empty.
    const PixelBox bar = Shots::BoxOf("StartCanvas/LoadingBar/Fill");
    ASSERT_GT(bar.Width(), 200);
    const int quarter = bar.Width() / 4;
    const Rgb filled = start.Mean({bar.x0 + 8, bar.y0 + 4, bar.x0 + quarter, bar.y1 - 4});
    const Rgb empty = start.Mean({bar.x1 - quarter, bar.y0 + 4, bar.x1 - 8, bar.y1 - 4});
    EXPECT_GT(filled.g, filled.r + 40) << "filled part is green";
    EXPECT_GT(GameTests::Luminance(filled), 3 * GameTests::Luminance(empty)) << "empty part stays dark";
    // The title's yellow lettering on the logo.
    const int yellow =
        start.Count(Shots::BoxOf("StartCanvas/Logo"), [](Rgb c) { return c.r > 200 && c.g > 160 && c.b < 90; });
    EXPECT_GT(yellow, 1500);
  }

  ASSERT_TRUE(g.RunUntil([] { return GameMainRoot::Find() != nullptr && GameMainRoot::Find()->GameCanStart(); }, 12.f));
  g.game.Frames(1);
  const Frame main = shots.Draw();
  shots.Save("game-main.png");
  const PixelBox stack = Shots::BoxOf("GameCanvas/RealMoneyParent/RealMoney");
  // Above the stack, where swiped notes fly.
  const PixelBox above{stack.x0, stack.y0 - 160, stack.x1, stack.y0 - 10};
  const PixelBox sum = Shots::BoxOf("GameUIForm/TopBar/MoneySum");
  const PixelBox balance{sum.x0 + sum.Width() / 2 - 40, sum.y0, sum.x0 + sum.Width() / 2 + 40, sum.y1};  // its digits
  {
    // Stage 1's green note: its light paper around the number field.
    const Rgb paper = main.Mean({stack.x0 + stack.Width() / 2, stack.y0 + 30, stack.x1 - 30, stack.y0 + 60});
    EXPECT_GT(paper.g, paper.r + 8) << "green paper";
    EXPECT_GT(GameTests::Luminance(paper), 0.5);
    // The counter reads 00000000100: both zeros look alike, the one differs from them.
    const auto slot = [](int i) {
      return Shots::BoxOf("GameUIForm/TopBar/ResidueGroup/Slot" + std::to_string(i) + "/Num");
    };
    const double sameZeros = Alike(main, slot(0), slot(1));
    const double zeroAndOne = Alike(main, slot(0), slot(8));
    EXPECT_LT(sameZeros, zeroAndOne / 4) << "slots 0 and 1 show the same digit, slot 8 another";
    // Money 0 is below the price of 60: the level-up button is drawn grey, the ten-times one in colour.
    EXPECT_LT(Saturation(main.Mean(Shots::BoxOf("GameUIForm/BtnView/btnUp").Middle(0.6))), 0.12);
    EXPECT_GT(Saturation(main.Mean(Shots::BoxOf("GameUIForm/BtnView/btnX10").Middle(0.5))), 0.4);
  }

  std::string error;
  for (int i = 0; i < 4; ++i) g.Tap("RealMoney");
  Engine::UIScript::PointerAtTarget("RealMoney", false, error);
  g.game.Frames(8);
  const Frame swipe = shots.Draw();
  shots.Save("game-swipe.png");
  EXPECT_GT(swipe.MeanDifference(main, above), 20.0) << "swiped notes fly above the stack";
  EXPECT_GT(swipe.MeanDifference(main, balance), 10.0) << "the balance changed from 0";
  EXPECT_EQ(SwipeGame::Record().moneySum, 5);
  Engine::Log::SetStderr(true);
}

}  // namespace
