/*
 * Returns a wave effect to its pool, by the countdown OnEnable starts or at once through Reclaim;
 * the pool name is static because PoolReclaim keeps a pointer to it.
 */
#include "game/core/WaveEffCtrl.h"

#include "game/core/GameAssetsConfig.h"

#include <string>

namespace {
const std::string& WavePoolName() {
  static const std::string name(GameAssetsConfig::WaveMoneyPath);
  return name;
}
}  // namespace

void WaveEffCtrl::OnEnable() { _reclaim.Schedule(*this, WavePoolName(), GameAssetsConfig::WaveMoneyLifetime); }

void WaveEffCtrl::Reclaim() { PoolReclaim::Despawn(*this, WavePoolName()); }
