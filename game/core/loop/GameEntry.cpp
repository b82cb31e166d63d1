/*
 * Boots the game in a fixed order: InitMgr first, as it fetches the modules used next, then
 * Initialize with both procedures, and last the start of LoadingProcedure.
 */
#include "game/core/loop/GameEntry.h"

#include "game/core/GameManager.h"
#include "game/core/loop/GameProceduce.h"
#include "game/core/loop/LoadingProcedure.h"

#include <memory>

void GameEntry::Start() {
  std::unique_ptr<Qorvin::ProcedureBase> procedures[] = {std::make_unique<LoadingProcedure>(),
                                                         std::make_unique<GameProceduce>()};
  GameManager::Instance().InitMgr();
  GameManager::procedureMgr->Initialize(GameManager::fsmMgr, std::span(procedures));
  GameManager::procedureMgr->StartProcedure<LoadingProcedure>();
}
