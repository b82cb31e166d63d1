/*
 * Idle objects wait in _objectQueue as handles rather than pointers, so one destroyed while it
 * waits can be recognised. Spawn takes from the queue before it copies the template, Despawn feeds
 * the queue or destroys the object, and Prune runs only when the queue looks full. The pool keeps
 * no record of the objects it has handed out.
 */
#include "framework/pool/ObjectSpawnPool.h"

#include <utility>

#include "platform/log/Log.h"

namespace Qorvin {

ObjectSpawnPool::ObjectSpawnPool(std::shared_ptr<const Engine::TemplateAsset> spawnTem,
                                 QorvinAction<Engine::GameObject&> onSpawn,
                                 QorvinAction<Engine::GameObject&> onDespawn, int limit)
    : _spawnTem(std::move(spawnTem)), _limit(limit), _onSpawn(std::move(onSpawn)), _onDespawn(std::move(onDespawn)) {}

Engine::GameObject* ObjectSpawnPool::Spawn() {
  // Handles to destroyed objects resolve to null and are dropped here until a live object turns up
  // or the queue runs out.
  Engine::GameObject* object = nullptr;
  while (object == nullptr && !_objectQueue.Empty()) object = _objectQueue.Pop().Get();
  if (object == nullptr) {
    if (!_spawnTem) {
      Engine::Log::Error("ObjectSpawnPool: the pool has no template to copy");
      return nullptr;
    }
    object = Engine::GameObject::Instantiate(*_spawnTem);
    if (object == nullptr) return nullptr;
  }
  object->SetActive(true);
  if (_onSpawn) _onSpawn(*object);
  return object;
}

void ObjectSpawnPool::Despawn(Engine::Handle<Engine::GameObject> target) {
  Engine::GameObject* object = target.Get();
  if (object == nullptr) {
    Engine::Log::Error("ObjectSpawnPool: the object given back no longer exists");
    return;
  }
  // Only a full queue can refuse, and then it may still hold handles to objects destroyed since.
  if (_objectQueue.Size() >= static_cast<std::size_t>(_limit)) Prune();
  // The size is read again because Prune may have made room: with a limit of 2 and one dead
  // handle, it falls to 1 and the object is kept.
  if (_objectQueue.Size() < static_cast<std::size_t>(_limit)) {
    // The callback sees an inactive object here, but one with its active state untouched in the
    // branch below.
    object->SetActive(false);
    if (_onDespawn) _onDespawn(*object);
    _objectQueue.Push(target);
  } else {
    if (_onDespawn) _onDespawn(*object);
    Engine::GameObject::Destroy(target);
  }
}

void ObjectSpawnPool::Clear() {
  while (!_objectQueue.Empty()) {
    const Engine::Handle<Engine::GameObject> idle = _objectQueue.Pop();
    if (idle.IsAlive()) Engine::GameObject::Destroy(idle);
  }
}

std::size_t ObjectSpawnPool::Count() const {
  std::size_t alive = 0;
  _objectQueue.ForEach([&alive](const Engine::Handle<Engine::GameObject>& idle) { alive += idle.IsAlive() ? 1 : 0; });
  return alive;
}

void ObjectSpawnPool::Prune() {
  _objectQueue.RemoveIf([](const Engine::Handle<Engine::GameObject>& idle) { return !idle.IsAlive(); });
}

}  // namespace Qorvin
