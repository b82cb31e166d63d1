#include "game/core/PoolReclaim.h"

#include "game/core/GameManager.h"
#include "platform/engine/GameObject.h"

void PoolReclaim::Schedule(Engine::Component& host, const std::string& poolName, float lifetime) {
  _timer.Cancel();
  Engine::Component* self = &host;
  const std::string* name = &poolName;
  _timer = Engine::Timer::Start(
      lifetime, [self, name] { Despawn(*self, *name); }, Engine::Timer::Clock::Scaled, host.Self());
}

void PoolReclaim::Despawn(Engine::Component& host, const std::string& poolName) {
  if (GameManager::objectPool == nullptr) return;
  GameManager::objectPool->Despawn(poolName, host.GetGameObject().Self());
}
