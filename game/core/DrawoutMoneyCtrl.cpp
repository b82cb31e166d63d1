#include "game/core/DrawoutMoneyCtrl.h"

#include "game/core/GameAssetsConfig.h"
#include "platform/effects/Animator.h"
#include "platform/engine/GameObject.h"

#include <map>

namespace {

// Each pool name is made once per process, so a new note copy makes no text of its own; the
// names never move (the reclaim timer keeps a reference).
const std::string& PoolNameOf(int objId) {
  static std::map<int, std::string> names;
  const auto [found, added] = names.try_emplace(objId);
  if (added) found->second = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(objId);
  return found->second;
}

}  // namespace

void DrawoutMoneyCtrl::OnEnable() {
  _poolName = &PoolNameOf(objId);
  _reclaim.Schedule(*this, *_poolName, GameAssetsConfig::DrawoutMoneyLifetime);
  // A reused copy flies again from the start of its clip.
  if (auto* animator = GetGameObject().GetComponent<Engine::Animator>(); animator != nullptr && !animator->defaultClip.empty()) {
    animator->Play(animator->defaultClip);
  }
}

void DrawoutMoneyCtrl::Reclaim() {
  static const std::string none;
  PoolReclaim::Despawn(*this, _poolName != nullptr ? *_poolName : none);
}
