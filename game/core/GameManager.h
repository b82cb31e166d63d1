// The static holder through which game code reaches the framework modules. A singleton component
// kept across scene loads; its creation (and InitMgr) fetches the modules from the framework
// entry and loads the player record. The fields stay empty until then and are cleared only when this component goes with its world.
// Main thread only.
#pragma once

#include "framework/assets/AssetManager.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/SceneSingleton.h"
#include "framework/events/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/fsm/ProcedureManager.h"
#include "framework/pool/ObjectPoolManager.h"

class GameManager : public Qorvin::SceneSingleton<GameManager> {
 public:
  inline static Qorvin::EventManager* eventMgr = nullptr;
  inline static Qorvin::AssetManager* assetMgr = nullptr;
  inline static Qorvin::ProcedureManager* procedureMgr = nullptr;
  inline static Qorvin::FsmManager* fsmMgr = nullptr;
  inline static Qorvin::ObjectPoolManager* objectPool = nullptr;

  // Fetches the five modules (event, asset, procedure, state machine, object pool, in that
  // order) and then loads the player record.
  void InitMgr();

 protected:
  void Awake() override { InitMgr(); }
  // At the world's end: writes a pending record change, and forgets the modules, which die with
  // the framework entry (a later world must not see them).
  void OnDestroy() override;

 private:
  Engine::Handle<Qorvin::FrameworkEntry> _frameworkEntry;
};
