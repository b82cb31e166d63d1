/*
 * Ties the game core's component classes to type names in the process-wide registry, chaining onto
 * some of them the member pointers through which named fields are reached.
 */
#include "game/core/GameCoreRegistration.h"

#include "game/core/DrawoutMoneyCtrl.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingView.h"
#include "game/core/TxtMoveableCtrl.h"
#include "game/core/VibratorBtnUI.h"
#include "game/core/WaveEffCtrl.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterGameCoreTypes() {
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  registry.Register<GameManager>("GameManager");
  registry.Register<LoadingView>("LoadingView")
      .Field("loadLife", &LoadingView::loadLife)
      .Field("progressFill", &LoadingView::progressFill);
  // DrawoutMoneyCtrl builds its pool name from objId when enabled, so the value must match the
  // pool the copy belongs to: 2 gives "Money/DrawoutMoney_2", while the default 0 sends the copy
  // to pool 0.
  registry.Register<DrawoutMoneyCtrl>("DrawoutMoneyCtrl").Field("objId", &DrawoutMoneyCtrl::objId);
  registry.Register<WaveEffCtrl>("WaveEffCtrl");
  registry.Register<TxtMoveableCtrl>("TxtMoveableCtrl")
      .Field("rt", &TxtMoveableCtrl::rt)
      .Field("txtMoney", &TxtMoveableCtrl::txtMoney);
  registry.Register<VibratorBtnUI>("VibratorBtnUI")
      .Field("btn", &VibratorBtnUI::btn)
      .Field("btnImg", &VibratorBtnUI::btnImg)
      .Field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite)
      .Field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite);
}
