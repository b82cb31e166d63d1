/*
 * Serves assets from a cache keyed by the caller's path and passes misses to the loader chosen by
 * LoadMode. The bundle loader gets a reference to this manager and stores its results through
 * pushCache; the load methods here do not store anything themselves. Each hit renews an entry's
 * time stamp, and UpdateModule periodically sweeps out entries left unused too long. InitModule
 * must run before the first load, since it creates the loaders.
 */
#include "framework/assets/AssetManager.h"

#include <vector>

#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/assets/EditorAssetLoader.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/engine/Time.h"
#include "platform/routine/RoutineRunner.h"

namespace Qorvin {

float AssetManager::Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

void AssetManager::InitModule() {
  ClearCacheDuration = 120.0f;
  CacheDataStayTime = 100.0f;
  LoadMode = AssetsConfigs::LoadAssetMode;
  editorLoader = std::make_unique<EditorAssetLoader>();
  abLoader = std::make_unique<AssetBundleLoader>(*this, AssetsConfigs::LocalABRootPath, AssetsConfigs::LocalManifestPath);
}

IAssetLoader* AssetManager::LoaderForMode() const {
  switch (LoadMode) {
    case AssetLoadMode::AssetBundler: return abLoader.get();
    case AssetLoadMode::Editor: return editorLoader.get();
  }
  return nullptr;
}

std::shared_ptr<const Engine::Asset> AssetManager::LoadAsset(const std::string& path, Engine::AssetType type) {
  if (CacheDataInfo* cached = queryCache(path)) {
    cached->StartTick = Now();
    return cached->CacheObj;
  }
  IAssetLoader* loader = LoaderForMode();
  return loader != nullptr ? loader->LoadAsset(path, type) : nullptr;
}

void AssetManager::LoadAssetAsync(const std::string& path, Engine::AssetType type, AssetCallback onLoadComplate) {
  if (CacheDataInfo* cached = queryCache(path)) {
    cached->StartTick = Now();
    if (onLoadComplate) onLoadComplate(cached->CacheObj);
    return;
  }
  IAssetLoader* loader = LoaderForMode();
  if (loader == nullptr) return;
  Engine::StartRoutine(FrameworkEntry::Instance(), loader->LoadAssetAsync(path, type, std::move(onLoadComplate)));
}

// Null means no entry; an entry holding a null asset is still a hit, so a failed load that was
// cached is not repeated until the entry goes. The pointer is valid only while the entry stays in
// the cache.
CacheDataInfo* AssetManager::queryCache(const std::string& path) {
  const auto found = cacheDataDic.find(path);
  return found == cacheDataDic.end() ? nullptr : &found->second;
}

void AssetManager::pushCache(const std::string& path, std::shared_ptr<const Engine::Asset> obj) {
  std::lock_guard guard(_cacheLock);
  const auto found = cacheDataDic.find(path);
  // The first object stored for a path stays, for example when two routine loads of it overlap;
  // the later one only renews the time.
  if (found != cacheDataDic.end()) {
    found->second.StartTick = Now();
    return;
  }
  cacheDataDic.emplace(path, CacheDataInfo{Now(), std::move(obj), path});
}

void AssetManager::RemoveCache() {
  std::lock_guard guard(_cacheLock);
  cacheDataDic.clear();
}

void AssetManager::UpdateModule(float elapseSeconds, float realElapseSeconds) {
  (void)realElapseSeconds;
  // A negative duration turns sweeping off.
  if (ClearCacheDuration < 0.0f) return;
  cacheTimeTemp += elapseSeconds;
  if (cacheTimeTemp >= ClearCacheDuration) {
    Sweep();
    // Subtracting keeps the overshoot: at 120.5 with a duration of 120, the next period starts at
    // 0.5.
    cacheTimeTemp -= ClearCacheDuration;
  }
}

void AssetManager::Sweep() {
  const float now = Now();
  std::lock_guard guard(_cacheLock);
  // With a stay time of 100, an entry last used at 10 goes in a sweep at 120, while one used at 30
  // waits for a later sweep. Erasing drops only the cache's share of the asset; other holders keep
  // it alive.
  std::erase_if(cacheDataDic, [&](const auto& entry) { return entry.second.StartTick + CacheDataStayTime < now; });
}

}  // namespace Qorvin
