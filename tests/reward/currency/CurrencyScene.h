// The currency components in a headless world on the built data (templates from the bundles,
// the preferences store on disk, the real redeem module component with its store), in the scene
// of FragmentScene.h. Frames are 1/60 s.
#pragma once

#include "framework/core/FrameworkEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "reward/currency/CollectTweenUI.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/currency/RdmCurrencyCollectTweenPanel.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmRegistration.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/game/core/GameDataWorld.h"
#include "tests/reward/currency/FragmentScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace CurrencyTests {

class CurrencyScene {
 public:
  static constexpr float Step = GameTests::GameDataWorld::Step;

  explicit CurrencyScene(const std::filesystem::path& persistent) : game(persistent) {
    RegisterCurrencyComponents(Engine::ComponentRegistry::Global());
    RdmNS::RegisterRdmComponents();
    CurrencyManager::ResetForNewRun();
    // The asset module resolves the templates and pictures: the entry exists before the load.
    Qorvin::FrameworkEntry::Instance();
    auto source = std::make_shared<Engine::InMemorySceneSource>();
    source->Add("CurrencyTest", FragmentSceneJson());
    Engine::SceneManager::SetSceneSource(source);
  }
  ~CurrencyScene() { CurrencyManager::ResetForNewRun(); }

  // Loads the scene (at the end of one frame) and runs one more frame, so every component has
  // started and the canvas has been laid out once.
  void Load() {
    Engine::SceneManager::LoadScene("CurrencyTest");
    game.Frames(2);
  }
  void Frames(int n) { game.Frames(n); }
  // Runs frames until the condition holds, at most maxSeconds of game time; whether it held.
  template <class F>
  bool RunUntil(F condition, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / Step); ++i) {
      if (condition()) return true;
      game.Frames(1);
    }
    return condition();
  }

  static RdmCurrencyCollectTweenPanel& Overlay() {
    return *Engine::GameObject::Find("PanelCanvas/RdmCurrencyCollectTweenPanel")
                ->GetComponent<RdmCurrencyCollectTweenPanel>();
  }
  static std::string Label(const std::string& pill) {
    return Engine::GameObject::Find("PanelCanvas/RewardBalanceBar/" + pill + "/Value")->GetComponent<Engine::Text>()->GetText();
  }
  static Engine::GameObject& Icon(const std::string& pill) {
    return *Engine::GameObject::Find("PanelCanvas/RewardBalanceBar/" + pill + "/Icon");
  }
  static std::vector<CollectTweenUI*> Coins() {
    return Engine::GameObject::Find("PanelCanvas/RdmCurrencyCollectTweenPanel/Coins")
        ->GetComponentsInChildren<CollectTweenUI>(true);
  }
  static RdmNS::CanShowResult Reward(const std::string& currency, float value) {
    return RdmNS::CanShowResult::Success(currency, true, RdmNS::PickCondition::direct, RdmNS::CoinRuleType::Unknow,
                                         value);
  }

  GameTests::GameDataWorld game;
};

}  // namespace CurrencyTests
