// What the object-pool module forwards to: named pools of scene objects copied from templates.
// Every operation that names an unregistered pool (all but RegisterSpawnPool, IsExistSpawnPool and
// ClearAll) throws QorvinException; registering a name twice throws too. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/QorvinAction.h"
#include "framework/pool/ObjectSpawnPool.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Qorvin {

using SpawnPoolMap = std::unordered_map<std::string, std::unique_ptr<ObjectSpawnPool>>;
using GameObjectHandle = Engine::Handle<Engine::GameObject>;

class IObjectPoolHelper {
 public:
  virtual ~IObjectPoolHelper() = default;

  virtual const SpawnPoolMap& SpawnPools() const = 0;
  // A limit of 0 or less gives the helper's default capacity.
  virtual void RegisterSpawnPool(const std::string& name, std::shared_ptr<const Engine::TemplateAsset> spawnTem,
                                 QorvinAction<Engine::GameObject&> onSpawn, QorvinAction<Engine::GameObject&> onDespawn,
                                 int limit) = 0;
  virtual bool IsExistSpawnPool(const std::string& name) const = 0;
  virtual void UnRegisterSpawnPool(const std::string& name) = 0;
  virtual int GetPoolCount(const std::string& name) = 0;
  virtual Engine::GameObject* Spawn(const std::string& name) = 0;
  virtual void Despawn(const std::string& name, GameObjectHandle target) = 0;
  // The array form leaves the targets as they are; the list form empties the caller's list.
  virtual void Despawns(const std::string& name, std::span<const GameObjectHandle> targets) = 0;
  virtual void Despawns(const std::string& name, std::vector<GameObjectHandle>& targets) = 0;
  virtual void Clear(const std::string& name) = 0;
  virtual void ClearAll() = 0;
};

}  // namespace Qorvin
