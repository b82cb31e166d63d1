// One pool of scene objects copied from a template. Spawn hands out the oldest idle object (or a
// new copy at the top level of the scene when none is idle), active, after the spawn callback;
// Despawn keeps a returned object idle and inactive while fewer than the capacity are idle, and
// destroys it otherwise (after the despawn callback either way). Idle objects destroyed elsewhere
// (a scene load, say) are dropped, never handed out, and do not count against the capacity.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "framework/core/QorvinAction.h"
#include "framework/core/RingQueue.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Qorvin {

class ObjectSpawnPool {
 public:
  ObjectSpawnPool(std::shared_ptr<const Engine::TemplateAsset> spawnTem, QorvinAction<Engine::GameObject&> onSpawn,
                  QorvinAction<Engine::GameObject&> onDespawn, int limit);

  // Null (and a logged error) only when the template cannot be copied.
  Engine::GameObject* Spawn();
  // A target that no longer exists is reported and skipped.
  void Despawn(Engine::Handle<Engine::GameObject> target);
  // Destroys every idle object; objects handed out are not affected.
  void Clear();
  // The idle objects that still exist (handed-out ones are not counted).
  std::size_t Count() const;

 private:
  // Forgets idle objects that were destroyed elsewhere.
  void Prune();

  std::shared_ptr<const Engine::TemplateAsset> _spawnTem;
  int _limit;
  RingQueue<Engine::Handle<Engine::GameObject>> _objectQueue;
  QorvinAction<Engine::GameObject&> _onSpawn;
  QorvinAction<Engine::GameObject&> _onDespawn;
};

}  // namespace Qorvin
