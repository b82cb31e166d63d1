// The asset module (priority 0): loads assets by full path (build paths with AssetsConfigs)
// through the loader of LoadMode, and keeps a by-path cache: the exact path text is the key, a hit
// refreshes the entry's time, and every ClearCacheDuration seconds of game time a sweep forgets
// entries not used for CacheDataStayTime seconds of real time (a negative duration turns sweeping
// off). Forgetting never destroys an asset: holders keep theirs. Main thread only; the cache insert
// is also guarded by a lock.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/assets/AssetLoadMode.h"
#include "framework/assets/CacheDataInfo.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/QorvinAction.h"

namespace Qorvin {

class AssetManager : public ManagerBase {
 public:
  AssetLoadMode LoadMode = AssetLoadMode::AssetBundler;
  float ClearCacheDuration = 120.0f;
  float CacheDataStayTime = 100.0f;
  std::unique_ptr<IAssetLoader> editorLoader;
  std::unique_ptr<IAssetLoader> abLoader;
  float cacheTimeTemp = 0.0f;

  // The asset at path as a T (TemplateAsset, Texture, Material, TextAsset), or none: missing, of
  // another kind, or cached under this path as another kind (which is not reloaded).
  template <typename T>
  std::shared_ptr<const T> LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<const T>(LoadAsset(path, T::StaticType));
  }
  std::shared_ptr<const Engine::Asset> LoadAsset(const std::string& path, Engine::AssetType type);

  // A cache hit refreshes the entry and calls back at once, inside this call; otherwise the
  // loader's routine is started on the framework entry and calls back when it is done (never if
  // the entry goes first). The callback is optional.
  template <typename T>
  void LoadAssetAsync(const std::string& path, QorvinAction<std::shared_ptr<const T>> onLoadComplate) {
    LoadAssetAsync(path, T::StaticType, IAssetLoader::Typed<T>(std::move(onLoadComplate)));
  }
  void LoadAssetAsync(const std::string& path, Engine::AssetType type, AssetCallback onLoadComplate);

  CacheDataInfo* queryCache(const std::string& path);
  // A path already cached only has its time refreshed; the stored asset stays.
  void pushCache(const std::string& path, std::shared_ptr<const Engine::Asset> obj);
  void RemoveCache();
  std::size_t CacheCount() const { return cacheDataDic.size(); }

  void InitModule() override;
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override;
  void ShutDownModule() override { RemoveCache(); }

 private:
  IAssetLoader* LoaderForMode() const;
  void Sweep();
  static float Now();

  std::unordered_map<std::string, CacheDataInfo> cacheDataDic;
  std::mutex _cacheLock;
};

}  // namespace Qorvin
