#include "game/core/GameManager.h"

#include "game/core/DataManager.h"

void GameManager::InitMgr() {
  Qorvin::FrameworkEntry& entry = Qorvin::FrameworkEntry::Instance();
  _frameworkEntry = entry;
  eventMgr = &entry.GetManager<Qorvin::EventManager>();
  assetMgr = &entry.GetManager<Qorvin::AssetManager>();
  procedureMgr = &entry.GetManager<Qorvin::ProcedureManager>();
  fsmMgr = &entry.GetManager<Qorvin::FsmManager>();
  objectPool = &entry.GetManager<Qorvin::ObjectPoolManager>();
  DataManager::Instance().LoadPlayerInfo();
}

void GameManager::OnDestroy() {
  // The game is quitting (this object is kept across loads): the last change reaches the file.
  DataManager::Instance().Flush();
  eventMgr = nullptr;
  assetMgr = nullptr;
  procedureMgr = nullptr;
  fsmMgr = nullptr;
  objectPool = nullptr;
  SceneSingleton<GameManager>::OnDestroy();
}
