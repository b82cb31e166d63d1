/*
 * Connects the names used in scene data with C++ component types, and adds the two game phases to
 * the framework's class registry. The core types go in first, then the components of the loop,
 * then the phases. The function keeps and returns nothing: its whole effect lies in the shared
 * registries.
 */
#include "game/core/loop/GameRegistration.h"

#include "framework/core/GameClasses.h"
#include "game/core/GameCoreRegistration.h"
#include "game/core/loop/GameEntry.h"
#include "game/core/loop/GameMainRoot.h"
#include "game/core/loop/GameProceduce.h"
#include "game/core/loop/LoadingProcedure.h"
#include "game/views/BgView.h"
#include "game/views/MoneyStringView.h"
#include "game/views/RealMoneyView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterGameTypes() {
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  RegisterGameCoreTypes();
  registry.Register<GameEntry>("GameEntry");
  // Each string is the key under which scene data fills that member, so a renamed member has to
  // keep its string, and a new member that scenes should fill needs its own entry.
  registry.Register<GameMainRoot>("GameMainRoot")
      .Field("gameCamera", &GameMainRoot::gameCamera)
      .Field("eventSystem", &GameMainRoot::eventSystem)
      .Field("gra", &GameMainRoot::gra)
      .Field("ppEventSystem", &GameMainRoot::ppEventSystem)
      .Field("PPGra", &GameMainRoot::PPGra)
      .Field("ppCamera", &GameMainRoot::ppCamera)
      .Field("tweenPanel", &GameMainRoot::tweenPanel)
      .Field("drawParent", &GameMainRoot::drawParent)
      .Field("waveParent", &GameMainRoot::waveParent)
      .Field("moveableTxtParent", &GameMainRoot::moveableTxtParent)
      .Field("moneyStringView", &GameMainRoot::moneyStringView)
      .Field("realMoneyView", &GameMainRoot::realMoneyView)
      .Field("bgView", &GameMainRoot::bgView)
      .Field("leftLauchEff", &GameMainRoot::leftLauchEff)
      .Field("rightLauchEff", &GameMainRoot::rightLauchEff);

  // LoadingProcedure changes to GameProceduce by type, so both are entered under the base they
  // share.
  Qorvin::GameClasses::Register<LoadingProcedure, Qorvin::ProcedureBase>();
  Qorvin::GameClasses::Register<GameProceduce, Qorvin::ProcedureBase>();
}
