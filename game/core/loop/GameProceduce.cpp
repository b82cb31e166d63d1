#include "game/core/loop/GameProceduce.h"

#include "game/core/UIConfig.h"
#include "game/core/loop/GameMainRoot.h"
#include "game/views/LoadingPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/UIManager.h"

#include <exception>
#include <string>

void GameProceduce::OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm) {
  ProcedureBase::OnEnter(fsm);
  Engine::SceneManager::LoadScene(GameSceneName);
  if (!_sceneLoaded.Connected()) {
    _sceneLoaded = Engine::SceneManager::OnSceneLoaded([](const Engine::Scene& scene) {
      if (scene.name == GameSceneName) OnGameSceneLoaded();
    });
  }
}

void GameProceduce::OnGameSceneLoaded() {
  Qorvin::CommonUI::UIManager::Instance().ShowUIForms(UIConfig::GAMEUINAME);
  GameMainRoot* root = GameMainRoot::Find();
  if (root == nullptr) {
    Engine::Log::Error(std::string("the game scene has no active object tagged ") + GameMainRoot::Tag +
                       " with a GameMainRoot: the swipe loop does not start");
    return;
  }
  // The root runs its initialisation when the loading panel hides. The redeem facade shows the
  // panel when it is created; show it here when nothing did, so the start is the same either way.
  try {
    LoadingPanel& panel = LoadingPanel::Panel();
    if (!panel.isShowIng) LoadingPanel::ShowPanel();
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("no loading panel in the game scene (") + e.what() + "): the swipe loop starts now");
    root->GameMainInit();
  }
}
