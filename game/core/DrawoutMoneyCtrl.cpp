#include "game/core/DrawoutMoneyCtrl.h"

#include "game/core/GameAssetsConfig.h"
#include "platform/effects/Animator.h"
#include "platform/engine/GameObject.h"

void DrawoutMoneyCtrl::OnEnable() {
  if (_poolName.empty() || _poolNameId != objId) {
    _poolName = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(objId);
    _poolNameId = objId;
  }
  _reclaim.Schedule(*this, _poolName, GameAssetsConfig::DrawoutMoneyLifetime);
  // A reused copy flies again from the start of its clip.
  if (auto* animator = GetGameObject().GetComponent<Engine::Animator>(); animator != nullptr && !animator->defaultClip.empty()) {
    animator->Play(animator->defaultClip);
  }
}

void DrawoutMoneyCtrl::Reclaim() { PoolReclaim::Despawn(*this, _poolName); }
