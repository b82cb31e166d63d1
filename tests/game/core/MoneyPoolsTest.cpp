/*
 * Tests the pools that MoneyTemplateController registers for notes, waves and moving texts. The
 * fixture builds a bare canvas with one parent per kind, hands these to the controller and
 * collects the spawned components through its callbacks. Each lifetime test spawns by pool name,
 * advances game time and reads the pool count, which covers idle copies only, to see when a copy
 * has gone back.
 */
#include "GameDataWorld.h"

#include "framework/core/FrameworkEntry.h"
#include "framework/core/QorvinException.h"
#include "game/core/GameAssetsConfig.h"
#include "game/core/GameCoreRegistration.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyTemplateController.h"
#include "game/core/TxtMoveableCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using GameTests::GameDataWorld;

class MoneyPoolsTest : public ::testing::Test {
 protected:
  MoneyPoolsTest() : game(GameTests::TestFolder("pools")) {
    // Log output stays off stderr unless GC_DEBUG is set in the environment.
    Engine::Log::SetStderr(getenv("GC_DEBUG") != nullptr);
    Engine::Log::ClearRecent();
    RegisterGameCoreTypes();
    GameManager::Instance();
    Engine::GameObject& canvas = Engine::GameObject::Create("GameCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    for (const char* name : {"Draw", "Wave", "Txt"}) {
      Engine::GameObject& child = Engine::GameObject::Create(name, &canvas);
      child.AddComponent<Engine::RectTransform>();
    }
    draw = canvas.FindChild("Draw");
    wave = canvas.FindChild("Wave");
    txt = canvas.FindChild("Txt");
    controller = std::make_unique<MoneyTemplateController>(draw, wave, txt);
    controller->onDrawoutSpawn = [this](Engine::SkewImage& image) { notes.push_back(&image); };
    controller->onWaveSpawn = [this](Engine::ParticleBurst& burst) { waves.push_back(&burst); };
    controller->onTxtSpawn = [this](TxtMoveableCtrl& text) {
      // The rise starts inside the spawn callback, so a text is already moving when Spawn returns.
      // The pause test relies on the starting height of 20 and the text X5 given here.
      text.DoUpAnim(10.f, 20.f, "X5");
      texts.push_back(&text);
    };
    controller->RegisterPools();
  }
  ~MoneyPoolsTest() override { Engine::Log::SetStderr(true); }

  static std::string Note(int k) { return std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(k); }
  static Qorvin::ObjectPoolManager& Pools() { return *GameManager::objectPool; }

  GameDataWorld game;
  Engine::Handle<Engine::GameObject> draw, wave, txt;
  std::unique_ptr<MoneyTemplateController> controller;
  // These lists grow with every spawn, not with every new object: a reused copy is appended again,
  // so two entries may point to the same component.
  std::vector<Engine::SkewImage*> notes;
  std::vector<Engine::ParticleBurst*> waves;
  std::vector<TxtMoveableCtrl*> texts;
};

TEST_F(MoneyPoolsTest, NotesAttachBehindTheEarlierOnesAndGoBackAfterHalfASecond) {
  Engine::GameObject* first = Pools().Spawn(Note(1));
  Engine::GameObject* second = Pools().Spawn(Note(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(first->Parent(), draw.Get());
  // The newer note is the first child, ahead of the older one; siblings are drawn in order, so it
  // lies underneath.
  EXPECT_EQ(draw->Children().front(), second->Self());
  EXPECT_FALSE(notes[0]->RaycastTarget());  // a flying note never takes the stack's tap
  EXPECT_NE(notes[0]->Sprite(), nullptr);

  // The two checks bracket the half-second lifetime: at 0.4 s no note is back, at 0.6 s both are.
  game.Seconds(0.4f);
  EXPECT_EQ(Pools().GetPoolCount(Note(1)), 0);
  game.Seconds(0.2f);
  EXPECT_EQ(Pools().GetPoolCount(Note(1)), 2);
  EXPECT_FALSE(first->ActiveSelf());

  // A reused copy is the idle object, its component found through the cache, its clock restarted.
  Engine::GameObject* again = Pools().Spawn(Note(1));
  EXPECT_TRUE(again == first || again == second);
  EXPECT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[2], again->GetComponent<Engine::SkewImage>());
  game.Seconds(0.4f);
  EXPECT_TRUE(again->ActiveSelf());
  game.Seconds(0.2f);
  EXPECT_FALSE(again->ActiveSelf());
}

TEST_F(MoneyPoolsTest, ACopyGivenBackEarlyAndTakenAgainCountsItsLifetimeFromTheNewSpawn) {
  Engine::GameObject* note = Pools().Spawn(Note(1));
  ASSERT_NE(note, nullptr);
  // The first spawn would end at 0.5 s. Given back and taken again at 0.3 s, the note now has
  // until 0.8 s, so it must be active at 0.7 s and idle at 0.9 s.
  game.Seconds(0.3f);
  Pools().Despawn(Note(1), note->Self());
  ASSERT_FALSE(note->ActiveSelf());
  Engine::GameObject* again = Pools().Spawn(Note(1));
  // The pool holds one idle copy, so the second spawn has to return that same object; otherwise
  // the checks below would not test a restarted lifetime.
  ASSERT_EQ(again, note);
  game.Seconds(0.4f);  // past the first spawn's deadline, not the new one's
  EXPECT_TRUE(again->ActiveSelf());
  game.Seconds(0.2f);
  EXPECT_FALSE(again->ActiveSelf());
  // One copy must count once, so the first spawn's deadline may not add a second entry for it.
  EXPECT_EQ(Pools().GetPoolCount(Note(1)), 1);
}

TEST_F(MoneyPoolsTest, LifetimesPerKindStandStillWhileTimeIsPaused) {
  Pools().Spawn(std::string(GameAssetsConfig::WaveMoneyPath));
  Pools().Spawn(std::string(GameAssetsConfig::TxtMoveablePoolName));
  ASSERT_EQ(waves.size(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(waves[0]->GetGameObject().Parent(), wave.Get());
  EXPECT_EQ(texts[0]->GetGameObject().Parent(), txt.Get());
  EXPECT_TRUE(waves[0]->IsPlaying());

  // Three seconds outlast both lifetimes, so a timer that ignored the time scale would have
  // returned the copies by now. The text's height shows that its animation stands still too.
  Engine::Time::SetTimeScale(0.f);
  game.Seconds(3.f);
  EXPECT_EQ(Pools().GetPoolCount(std::string(GameAssetsConfig::WaveMoneyPath)), 0);
  EXPECT_EQ(Pools().GetPoolCount(std::string(GameAssetsConfig::TxtMoveablePoolName)), 0);
  EXPECT_FLOAT_EQ(texts[0]->rt->AnchoredPosition().y, 20.f);

  Engine::Time::SetTimeScale(1.f);
  game.Seconds(0.5f);
  const float midway = texts[0]->rt->AnchoredPosition().y;
  EXPECT_GT(midway, 20.f);
  EXPECT_LT(midway, 520.f);
  EXPECT_EQ(texts[0]->txtMoney->GetText(), "X5");
  // At 1.05 s of running time the text is back but the wave is not; the wave follows by 2.05 s.
  // The two kinds therefore need separate lifetimes.
  game.Seconds(0.55f);
  EXPECT_EQ(Pools().GetPoolCount(std::string(GameAssetsConfig::TxtMoveablePoolName)), 1);
  EXPECT_EQ(Pools().GetPoolCount(std::string(GameAssetsConfig::WaveMoneyPath)), 0);
  game.Seconds(1.f);
  EXPECT_EQ(Pools().GetPoolCount(std::string(GameAssetsConfig::WaveMoneyPath)), 1);
}

TEST_F(MoneyPoolsTest, RegisteringTwiceIsThePoolModulesError) {
  // The fixture's constructor has already registered the pools, so this call is the second one.
  EXPECT_THROW(controller->RegisterPools(), Qorvin::QorvinException);
}

}  // namespace
