// The whole game headless on the built data: the start scene, the loading phase, the game scene
// with the HUD, and taps through the real pointer path (press in one frame, release in the
// next, as the script command "tap" does). Frames are fixed 1/60 s steps.
#pragma once

#include "GameDataWorld.h"

#include "framework/core/FrameworkEntry.h"
#include "game/core/DataManager.h"
#include "game/core/VibratorManager.h"
#include "game/core/loop/GameMainRoot.h"
#include "game/core/loop/GameRegistration.h"
#include "game/views/GameViewRegistration.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIScript.h"
#include "reward/setup/RewardRegistration.h"
#include "sdk/redeem/RdmRegistration.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/PanelRegistration.h"
#include "ui/panels/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace GameTests {

class SwipeGame {
 public:
  explicit SwipeGame(const std::filesystem::path& persistent) : game(persistent) {
    Nubo::RegisterPanelComponents();
    RegisterGameTypes();
    RegisterGameViewTypes();
    RegisterRewardComponents();
    RdmNS::RegisterRdmComponents();  // the module's store, which the rewards are credited to
    VibratorManager::Reset();
    Engine::Random::Seed(7);
  }

  // Runs from the start scene until the swipe loop takes taps; false when it never does.
  bool StartUntilPlayable(float maxSeconds = 12.f) {
    // The asset module resolves the start scene's pictures: the entry exists before it loads.
    Qorvin::FrameworkEntry::Instance();
    Engine::SceneManager::LoadScene("Start");
    for (int i = 0; i < static_cast<int>(maxSeconds / GameDataWorld::Step); ++i) {
      game.Frames(1);
      if (GameMainRoot* root = GameMainRoot::Find(); root != nullptr && root->GameCanStart()) return true;
    }
    return false;
  }

  // Press and release on the target; false (with the reason logged by the test) when it is missing.
  bool Tap(std::string_view target) {
    std::string error;
    if (!Engine::UIScript::PointerAtTarget(target, false, error)) {
      ADD_FAILURE() << "tap " << target << ": " << error;
      return false;
    }
    game.Frames(1);
    if (!Engine::UIScript::PointerAtTarget(target, true, error)) {
      ADD_FAILURE() << "release " << target << ": " << error;
      return false;
    }
    game.Frames(1);
    return true;
  }
  void TapTimes(std::string_view target, int times) {
    for (int i = 0; i < times; ++i) Tap(target);
  }

  // Runs frames until the condition holds, at most maxSeconds; whether it held.
  template <typename F>
  bool RunUntil(F condition, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / GameDataWorld::Step); ++i) {
      if (condition()) return true;
      game.Frames(1);
    }
    return condition();
  }

  static const PlayerInfo& Record() { return DataManager::Instance().playerInfo; }
  static GameMainRoot& Root() { return *GameMainRoot::Find(); }
  static bool FormShown(std::string_view name) {
    const auto shown = Qorvin::CommonUI::UIManager::Instance().ShownFormNames();
    return std::find(shown.begin(), shown.end(), name) != shown.end();
  }
  static bool PanelShown(std::string_view name) {
    Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
    if (panels == nullptr) return false;
    for (const std::string& shown : panels->ShownPanelNames()) {
      if (shown.find(name) != std::string::npos) return true;
    }
    return false;
  }

  GameDataWorld game;
};

}  // namespace GameTests
