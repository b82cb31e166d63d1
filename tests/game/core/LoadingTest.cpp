/*
 * Checks the loading view at two levels. One test calls its InitView and UpdateLoadProgress
 * directly with chosen time steps; the other loads the Start scene in a headless game and lets
 * frames advance the load. That second test then follows the hand-over into the game scene, where
 * a tap earns nothing until the loop can start.
 */
#include "SwipeGame.h"

#include "game/core/LoadingView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingViewTest, FillsOverItsLifeAndAZeroLifeEndsAtOnce) {
  Engine::World world;
  Engine::GameObject& object = Engine::GameObject::Create("Loading");
  auto& fill = object.AddComponent<Engine::Image>();
  auto& view = object.AddComponent<LoadingView>();
  view.progressFill = fill;

  struct Case {
    float life;
    std::vector<float> steps;
    float fillAfter;
    bool done;
  };
  // The expected fill is elapsed time over life: 0.5 + 1 of 2 seconds gives 0.75. A life of 0 is
  // done on its first step, even a step of 0, with the bar full.
  const Case cases[] = {
      {2.f, {0.5f}, 0.25f, false},
      {2.f, {0.5f, 1.f}, 0.75f, false},
      {2.f, {1.f, 1.f}, 1.f, true},
      {2.f, {0.f, 0.f}, 0.f, false},  // no time, no progress (time scale 0)
      {0.f, {0.f}, 1.f, true},
  };
  // One view serves all the cases, so InitView has to clear the elapsed time as well as the fill.
  // If the first case's 0.5 s carried over, the second would end at 1 instead of 0.75.
  for (const Case& c : cases) {
    view.loadLife = c.life;
    view.InitView();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.f);
    bool done = false;
    for (const float step : c.steps) done = view.UpdateLoadProgress(step);
    EXPECT_EQ(done, c.done) << c.life;
    EXPECT_FLOAT_EQ(fill.fillAmount, c.fillAfter) << c.life;
  }
}

TEST(LoadingPhaseTest, StandsStillWhileTimeIsPausedAndLeadsIntoTheGameScene) {
  Engine::Log::SetStderr(false);
  GameTests::SwipeGame g(GameTests::TestFolder("loading"));
  Qorvin::FrameworkEntry::Instance();
  Engine::SceneManager::LoadScene("Start");
  g.game.Frames(2);
  ASSERT_NE(Engine::GameObject::FindObjectOfType<LoadingView>(), nullptr);
  const float before = Engine::GameObject::FindObjectOfType<LoadingView>()->CurrLoadTime();
  Engine::Time::SetTimeScale(0.f);
  g.game.Seconds(5.f);
  // The view is looked up afresh each time, since the scene change further down removes it.
  ASSERT_NE(Engine::GameObject::FindObjectOfType<LoadingView>(), nullptr);
  EXPECT_FLOAT_EQ(Engine::GameObject::FindObjectOfType<LoadingView>()->CurrLoadTime(), before);
  Engine::Time::SetTimeScale(1.f);
  g.game.Seconds(2.1f);
  EXPECT_EQ(Engine::GameObject::FindObjectOfType<LoadingView>(), nullptr);
  EXPECT_NE(GameMainRoot::Find(), nullptr);
  EXPECT_TRUE(GameTests::SwipeGame::FormShown("GameUIForm"));
  // The loading panel is up; the loop waits for it.
  EXPECT_TRUE(GameTests::SwipeGame::PanelShown("LoadingPanel"));
  EXPECT_FALSE(GameMainRoot::Find()->Initialised());
  g.Tap("RealMoney");
  EXPECT_EQ(GameTests::SwipeGame::Record().moneySum, 0);
  g.game.Seconds(5.1f);
  EXPECT_TRUE(GameMainRoot::Find()->GameCanStart());
  Engine::Log::SetStderr(true);
}

}  // namespace
