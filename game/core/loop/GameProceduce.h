// The game phase: loads the scene "GameMain" in single mode; once it has loaded, shows the HUD
// form and hands the swipe loop's start to the loading panel's hide (so popup pacing reads the
// redeem module's state five seconds in); with no loading panel in the scene the loop starts at
// once. Never left while the app runs. Main thread only.
#pragma once

#include "framework/fsm/ProcedureBase.h"
#include "platform/engine/Signal.h"

class GameProceduce : public Qorvin::ProcedureBase {
 public:
  static constexpr const char* GameSceneName = "GameMain";

  void OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm) override;

 private:
  static void OnGameSceneLoaded();
  Engine::Connection _sceneLoaded;
};
