// The single-prize center's calendar: its sign-in button waits for the time service, then plays
// a rewarded video whose payout flies today's pieces to the puzzle icon and records the day; the
// main calendar's days are not touched.
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/reward/daily/DailyScene.h"

#include <gtest/gtest.h>

#include <string>

namespace DailyTests {
namespace {

using PrizeCenterDailyTest = DailyScene;

TEST_F(PrizeCenterDailyTest, TheSignInButtonWaitsForTheTimeThenAVideoSignsTodayIn) {
  int refreshes = 0;
  // The callback counts its calls, so the check after the video can tell one refresh from none or
  // from two.
  PrizeCenter().ShowPrizeCenterDailyPanel(Engine::Handle<Engine::GameObject>(&PuzzleTarget()), [&] { ++refreshes; });
  Run(0.5f);
  PrizeCenterDailyRewardPanel& panel = PrizeCenterPanel();
  ASSERT_TRUE(panel.isShowIng);
  Engine::Button& signIn = *panel.SignInBtnBtn;
  EXPECT_TRUE(signIn.GetGameObject().ActiveSelf());
  // The panel opens without knowing the date. The button is visible but locked until the time
  // service answers.
  EXPECT_FALSE(signIn.IsInteractable()) << "today is not known yet";

  Tap(signIn.GetGameObject());
  // Calling the handler directly goes past the button's interactable state, so the panel itself
  // has to refuse while today is unknown. Otherwise a video would start, or a sign-in would be
  // stored without a date.
  panel.OnSignInBtnBtnClick();  // even a direct call
  Run(0.5f);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FALSE(Engine::Prefs::HasKey("LastSignDay_PrizeCenter")) << "no empty day recorded";
  EXPECT_EQ(Engine::Prefs::GetInt("Day_PrizeCenter0"), 0);

  AnswerTime(Noon);
  ASSERT_TRUE(RunUntil([&] { return signIn.IsInteractable(); }));
  // Day indexes start at 0: with nothing signed today is 0, its flag is Day_PrizeCenter0, and the
  // row Day_3 reads "Day 4".
  EXPECT_EQ(panel.TodayIndex(), 0);
  EXPECT_EQ(Child(panel, "MyPrizePuzzleDetailBack/Days/Day_0/ValueText").GetComponent<Engine::Text>()->GetText(), "X2");
  EXPECT_EQ(Child(panel, "MyPrizePuzzleDetailBack/Days/Day_3/DayText").GetComponent<Engine::Text>()->GetText(), "Day 4");

  // The balance is read before the tap so that the payout is checked as a difference: the "X2" on
  // today's row must become exactly 2 more.
  const float pieces = Cash(CurrencyName::GIFT);
  Tap(signIn.GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(true);
  Run(1.5f);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::GIFT), pieces + 2.f);
  EXPECT_EQ(Engine::Prefs::GetInt("Day_PrizeCenter0"), 1);
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay_PrizeCenter"), DateOf(Noon));
  EXPECT_EQ(refreshes, 1) << "the single-prize center refreshes";
  EXPECT_FALSE(signIn.GetGameObject().ActiveSelf()) << "signed for today";
  EXPECT_TRUE(Child(panel, "MyPrizePuzzleDetailBack/SignedText").ActiveSelf());
  EXPECT_TRUE(Child(panel, "MyPrizePuzzleDetailBack/Days/Day_0/CheckImg").ActiveSelf());
  // The two calendars differ by their key names, Day0 against Day_PrizeCenter0, so a mixed-up
  // prefix would show here.
  EXPECT_EQ(Engine::Prefs::GetInt("Day0"), 0) << "the main calendar keeps its own days";
  EXPECT_FALSE(Engine::Prefs::HasKey("LastSignDay"));

  Nubo::PrizeCenterDailyManager::HidePrizeCenterDailyPanel();
  Run(0.2f);
  EXPECT_FALSE(panel.isShowIng);
}

// An unfinished video must leave the day's flag at 0 and the button usable, so that the player can
// try again the same day.
TEST_F(PrizeCenterDailyTest, AVideoClosedEarlySignsNothing) {
  AnswerTime(Noon);
  ASSERT_TRUE(WaitForToday());
  PrizeCenter().ShowPrizeCenterDailyPanel();
  Run(0.5f);
  Tap(PrizeCenterPanel().SignInBtnBtn->GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return VideoShowing(); }));
  EndVideo(false);
  Run(0.5f);
  EXPECT_EQ(Engine::Prefs::GetInt("Day_PrizeCenter0"), 0);
  EXPECT_TRUE(PrizeCenterPanel().SignInBtnBtn->IsInteractable());
}

}  // namespace
}  // namespace DailyTests
