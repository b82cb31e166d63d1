#include "game/core/PoolReclaim.h"

#include "game/core/GameManager.h"
#include "platform/engine/GameObject.h"

void PoolReclaim::Schedule(Engine::Component& host, const std::string& poolName, float lifetime) {
  if (_pending) _timer.Cancel();
  _host = &host;
  _poolName = &poolName;
  _pending = true;
  // The timer is bound to host, which owns this reclaim: it never runs after this is gone.
  _timer = Engine::Timer::Start(
      lifetime,
      [this] {
        _pending = false;
        Despawn(*_host, *_poolName);
      },
      Engine::Timer::Clock::Scaled, host.Self());
}

void PoolReclaim::Despawn(Engine::Component& host, const std::string& poolName) {
  if (GameManager::objectPool == nullptr) return;
  GameManager::objectPool->Despawn(poolName, host.GetGameObject().Self());
}
