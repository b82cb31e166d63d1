/*
 * Keeps spawn pools in a map by name and forwards each named operation to the matching pool.
 * PoolOrThrow is the common lookup: callers pass the message prefix for their own operation, so a
 * missing pool is reported in terms of what was attempted.
 */
#include "framework/pool/DefaultObjectPoolHelper.h"

#include <utility>

#include "framework/core/QorvinException.h"

namespace Qorvin {

namespace {

std::string Message(const char* prefix, const std::string& name) { return prefix + name + " ！"; }

}  // namespace

ObjectSpawnPool& DefaultObjectPoolHelper::PoolOrThrow(const std::string& name, const char* prefix) {
  const auto found = _spawnPools.find(name);
  if (found == _spawnPools.end()) throw QorvinException(Message(prefix, name));
  return *found->second;
}

void DefaultObjectPoolHelper::RegisterSpawnPool(const std::string& name,
                                                std::shared_ptr<const Engine::TemplateAsset> spawnTem,
                                                QorvinAction<Engine::GameObject&> onSpawn,
                                                QorvinAction<Engine::GameObject&> onDespawn, int limit) {
  // Checked explicitly because emplace on an existing key would silently keep the old pool and
  // drop the new registration.
  if (_spawnPools.contains(name)) throw QorvinException(Message("注册对象池失败：已存在对象池 ", name));
  // A limit of 0 or -3 becomes 50, while 8 stays 8.
  if (limit <= 0) limit = _limit;
  _spawnPools.emplace(name, std::make_unique<ObjectSpawnPool>(std::move(spawnTem), std::move(onSpawn),
                                                              std::move(onDespawn), limit));
}

void DefaultObjectPoolHelper::UnRegisterSpawnPool(const std::string& name) {
  // The lookup throws before the erase, so an unknown name leaves the map untouched.
  PoolOrThrow(name, "移除对象池失败：不存在对象池 ").Clear();
  _spawnPools.erase(name);
}

int DefaultObjectPoolHelper::GetPoolCount(const std::string& name) {
  return static_cast<int>(PoolOrThrow(name, "获取对象数量失败：不存在对象池 ").Count());
}

Engine::GameObject* DefaultObjectPoolHelper::Spawn(const std::string& name) {
  return PoolOrThrow(name, "生成对象失败：不存在对象池 ").Spawn();
}

void DefaultObjectPoolHelper::Despawn(const std::string& name, GameObjectHandle target) {
  PoolOrThrow(name, "回收对象失败：不存在对象池 ").Despawn(target);
}

void DefaultObjectPoolHelper::Despawns(const std::string& name, std::span<const GameObjectHandle> targets) {
  // Resolved once ahead of the loop: an unknown name throws before any target is handled, even
  // when the span is empty.
  ObjectSpawnPool& pool = PoolOrThrow(name, "回收对象失败：不存在对象池 ");
  for (const GameObjectHandle& target : targets) pool.Despawn(target);
}

void DefaultObjectPoolHelper::Despawns(const std::string& name, std::vector<GameObjectHandle>& targets) {
  // The explicit span selects the other overload; passing the vector itself would call this one
  // again without end. If the call throws, the caller's list keeps its contents.
  Despawns(name, std::span<const GameObjectHandle>(targets));
  targets.clear();
}

void DefaultObjectPoolHelper::Clear(const std::string& name) {
  PoolOrThrow(name, "清空对象池失败：不存在对象池 ").Clear();
}

void DefaultObjectPoolHelper::ClearAll() {
  for (auto& [name, pool] : _spawnPools) pool->Clear();
}

}  // namespace Qorvin
