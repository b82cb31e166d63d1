/*
 * Takes out as many copies as a pool keeps before giving any back, one pool after another, so
 * later spawns can find idle copies.
 */
#include "PoolWarmth.h"

#include "game/core/GameAssetsConfig.h"
#include "game/core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

#include <string>
#include <vector>

void WarmNotePools() {
  Qorvin::ObjectPoolManager& pools = *GameManager::objectPool;
  std::vector<Engine::Handle<Engine::GameObject>> out;
  for (int k = 0; k < GameAssetsConfig::DrawoutMoneyCount; ++k) {
    const std::string name = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(k);
    for (int i = 0; i < GameAssetsConfig::DrawoutMoneyPoolLimit; ++i) {
      if (Engine::GameObject* copy = pools.Spawn(name)) out.emplace_back(copy);
    }
    // Despawning inside the loop above could let one copy serve spawn after spawn.
    for (const auto& copy : out) pools.Despawn(name, copy);
    out.clear();
  }
}
