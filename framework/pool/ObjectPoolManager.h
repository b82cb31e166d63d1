// The object-pool module (priority 0): every call goes straight to its helper (a
// DefaultObjectPoolHelper made by InitModule). No per-frame work; shutdown leaves pools and their
// objects to the scene's own teardown. Throws QorvinException for misuse. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/ManagerBase.h"
#include "framework/pool/DefaultObjectPoolHelper.h"
#include "framework/pool/IObjectPoolHelper.h"

namespace Qorvin {

class ObjectPoolManager : public ManagerBase {
 public:
  void RegisterSpawnPool(const std::string& name, std::shared_ptr<const Engine::TemplateAsset> spawnTem,
                         QorvinAction<Engine::GameObject&> onSpawn = {}, QorvinAction<Engine::GameObject&> onDespawn = {},
                         int limit = 0) {
    _helper->RegisterSpawnPool(name, std::move(spawnTem), std::move(onSpawn), std::move(onDespawn), limit);
  }
  bool IsExistSpawnPool(const std::string& name) const { return _helper->IsExistSpawnPool(name); }
  void UnRegisterSpawnPool(const std::string& name) { _helper->UnRegisterSpawnPool(name); }
  int GetPoolCount(const std::string& name) { return _helper->GetPoolCount(name); }
  Engine::GameObject* Spawn(const std::string& name) { return _helper->Spawn(name); }
  void Despawn(const std::string& name, GameObjectHandle target) { _helper->Despawn(name, target); }
  void Despawns(const std::string& name, std::span<const GameObjectHandle> targets) { _helper->Despawns(name, targets); }
  void Despawns(const std::string& name, std::vector<GameObjectHandle>& targets) { _helper->Despawns(name, targets); }
  void Clear(const std::string& name) { _helper->Clear(name); }
  void ClearAll() { _helper->ClearAll(); }

  void InitModule() override { _helper = std::make_unique<DefaultObjectPoolHelper>(); }
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  void ShutDownModule() override {}

 private:
  std::unique_ptr<IObjectPoolHelper> _helper;
};

}  // namespace Qorvin
