#include "game/core/WaveEffCtrl.h"

#include "game/core/GameAssetsConfig.h"

#include <string>

namespace {
const std::string& PoolName() {
  static const std::string name(GameAssetsConfig::WaveMoneyPath);
  return name;
}
}  // namespace

void WaveEffCtrl::OnEnable() { _reclaim.Schedule(*this, PoolName(), GameAssetsConfig::WaveMoneyLifetime); }

void WaveEffCtrl::Reclaim() { PoolReclaim::Despawn(*this, PoolName()); }
