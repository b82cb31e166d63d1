// The game's loader: opens the asset's bundle and every bundle it depends on (all levels, from the
// manifest), loads the asset named after the path's file name, unloads the bundles again (the
// asset lives on) and caches the result, none included, under the path as the caller gave it.
// The manifest is read once per manifest path and kept for the process. Damaged or missing
// bundles are logged and give none. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/IAssetLoader.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleManifest.h"

namespace Qorvin {

class AssetManager;

class AssetBundleLoader : public IAssetLoader {
 public:
  AssetBundleLoader(AssetManager& assetManager, std::string assetRootPath, std::string mainfastPath);

  using IAssetLoader::LoadAsset;
  std::shared_ptr<const Engine::Asset> LoadAsset(const std::string& path, Engine::AssetType type) override;
  using IAssetLoader::LoadAssetAsync;
  // Opens the dependencies one at a time, then the bundle, each in slices over frames, then loads
  // the asset a frame later, caches it, calls back and unloads the bundles.
  Engine::Routine LoadAssetAsync(std::string path, Engine::AssetType type, AssetCallback callback) override;

  void LoadManifest();
  // Unloads every bundle in the list (loaded assets stay valid), then empties it.
  static void UnloadAssetbundle(std::vector<Engine::AssetBundle>& list);
  // The dependencies of a bundle, all levels, in the manifest's order (none without a manifest).
  std::vector<std::string> GetAllDependencies(const std::string& bundleName);

  const std::string assetRootPath;
  const std::string mainfastPath;

 private:
  // Opens a bundle file; nothing (and a logged error) when it is missing or damaged.
  static std::optional<Engine::AssetBundle> OpenBundle(const std::string& path);
  // The same a slice per frame, inside a routine; the result lands in bundle.
  static Engine::Routine OpenBundleAsync(std::string path, std::optional<Engine::AssetBundle>& bundle);
  // The asset name inside a bundle: the path's file name without extension.
  static std::string AssetNameOf(const std::string& normalisedPath);

  AssetManager& _assetManager;
  inline static std::optional<Engine::BundleManifest> manifest;
  inline static std::string _manifestSource;
};

}  // namespace Qorvin
