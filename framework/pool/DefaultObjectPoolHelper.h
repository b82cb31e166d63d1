// The framework's object-pool helper: a map of named pools; pools registered with a capacity of 0
// or less get 50. Misuse throws QorvinException with the messages the game knows. Main thread only.
#pragma once

#include "framework/pool/IObjectPoolHelper.h"

namespace Qorvin {

class DefaultObjectPoolHelper : public IObjectPoolHelper {
 public:
  const SpawnPoolMap& SpawnPools() const override { return _spawnPools; }
  void RegisterSpawnPool(const std::string& name, std::shared_ptr<const Engine::TemplateAsset> spawnTem,
                         QorvinAction<Engine::GameObject&> onSpawn, QorvinAction<Engine::GameObject&> onDespawn,
                         int limit) override;
  bool IsExistSpawnPool(const std::string& name) const override { return _spawnPools.contains(name); }
  void UnRegisterSpawnPool(const std::string& name) override;
  int GetPoolCount(const std::string& name) override;
  Engine::GameObject* Spawn(const std::string& name) override;
  void Despawn(const std::string& name, GameObjectHandle target) override;
  void Despawns(const std::string& name, std::span<const GameObjectHandle> targets) override;
  void Despawns(const std::string& name, std::vector<GameObjectHandle>& targets) override;
  void Clear(const std::string& name) override;
  void ClearAll() override;

 private:
  // The pool of that name, or QorvinException with prefix + name + " ！".
  ObjectSpawnPool& PoolOrThrow(const std::string& name, const char* prefix);

  SpawnPoolMap _spawnPools;
  int _limit = 50;
};

}  // namespace Qorvin
