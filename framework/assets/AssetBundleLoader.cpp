/*
 * Turns an asset path into a loaded asset by way of bundle files. The blocking and the routine
 * path take the same steps: normalise the path, derive the bundle name, look up its dependencies,
 * open those, then open the asset's own bundle and load from it. Both hand the result to the
 * AssetManager's cache before unloading what they opened. The manifest behind the dependency
 * lookup is static, so all loaders share it along with the path it was read from.
 */
#include "framework/assets/AssetBundleLoader.h"

#include <filesystem>
#include <utility>

#include "framework/assets/AssetManager.h"
#include "framework/assets/PathUtils.h"
#include "framework/core/KitLog.h"
#include "platform/bundle/BundleFormat.h"
#include "platform/bundle/BundleOpenRequest.h"
#include "platform/routine/Awaitables.h"

namespace Qorvin {

AssetBundleLoader::AssetBundleLoader(AssetManager& assetManager, std::string assetRootPath, std::string mainfastPath)
    : assetRootPath(std::move(assetRootPath)), mainfastPath(std::move(mainfastPath)), _assetManager(assetManager) {}

void AssetBundleLoader::LoadManifest() {
  if (manifest && _manifestSource == mainfastPath) return;
  KitLog::Log("start load Manifest:" + mainfastPath);
  std::optional<Engine::AssetBundle> bundle = OpenBundle(mainfastPath);
  if (!bundle) return;
  std::string error;
  manifest = Engine::BundleManifest::FromBundle(*bundle, error);
  bundle->Unload();
  if (!manifest) {
    KitLog::Error("The bundle manifest " + mainfastPath + " is unreadable: " + error);
    return;
  }
  // Set only after a successful read, so a failed one is tried again at the next lookup.
  _manifestSource = mainfastPath;
}

std::vector<std::string> AssetBundleLoader::GetAllDependencies(const std::string& bundleName) {
  LoadManifest();
  // When this path's manifest file could not be opened, the shared manifest may still be one read
  // from another path; its dependencies would not apply here, so none are returned.
  if (!manifest || _manifestSource != mainfastPath) return {};
  return manifest->GetAllDependencies(bundleName);
}

std::optional<Engine::AssetBundle> AssetBundleLoader::OpenBundle(const std::string& path) {
  std::string error;
  std::optional<Engine::AssetBundle> bundle = Engine::AssetBundle::Open(path, error);
  if (!bundle) KitLog::Error(error);
  return bundle;
}

// Only the last extension goes: "ui/main.panel.ab" gives "main.panel".
std::string AssetBundleLoader::AssetNameOf(const std::string& normalisedPath) {
  return std::filesystem::path(normalisedPath).stem().string();
}

void AssetBundleLoader::UnloadAssetbundle(std::vector<Engine::AssetBundle>& list) {
  for (Engine::AssetBundle& bundle : list) bundle.Unload();
  list.clear();
}

std::shared_ptr<const Engine::Asset> AssetBundleLoader::LoadAsset(const std::string& path, Engine::AssetType type) {
  const std::string p = PathUtils::NormalizePath(path);
  const std::string bundleName = PathUtils::GetAssetBundleNameWithPath(p, assetRootPath);
  std::vector<Engine::AssetBundle> bundles;
  for (const std::string& dependency : GetAllDependencies(bundleName)) {
    // A dependency that fails to open is logged and skipped; the asset is still attempted.
    if (auto opened = OpenBundle(assetRootPath + "/" + dependency)) bundles.push_back(std::move(*opened));
  }
  std::shared_ptr<const Engine::Asset> asset;
  if (auto own = OpenBundle(p)) {
    std::string error;
    asset = own->Load(AssetNameOf(p), type, error);
    if (!asset) KitLog::Error(error);
    // Placed at the front so that the asset's own bundle is unloaded before its dependencies.
    bundles.insert(bundles.begin(), std::move(*own));
  }
  UnloadAssetbundle(bundles);
  _assetManager.pushCache(path, asset);
  return asset;
}

}  // namespace Qorvin

namespace Qorvin {

// The path is taken by value because the routine outlives the call expression across frames. The
// bundle reference must stay alive until the routine ends; LoadAssetAsync keeps it in its own
// frame while awaiting.
Engine::Routine AssetBundleLoader::OpenBundleAsync(std::string path, std::optional<Engine::AssetBundle>& bundle) {
  Engine::BundleOpenRequest request(path);
  // Waits a frame before every step, the first included, so no opening work runs in the caller's
  // frame.
  do {
    co_await Engine::NextFrame();
  } while (!request.Step());
  bundle = request.TakeBundle();
  if (!bundle) KitLog::Error(request.Error());
}

Engine::Routine AssetBundleLoader::LoadAssetAsync(std::string path, Engine::AssetType type, AssetCallback callback) {
  const std::string p = PathUtils::NormalizePath(path);
  const std::string bundleName = PathUtils::GetAssetBundleNameWithPath(p, assetRootPath);
  const std::vector<std::string> dependencies = GetAllDependencies(bundleName);
  std::vector<Engine::AssetBundle> bundles;
  for (const std::string& dependency : dependencies) {
    std::optional<Engine::AssetBundle> opened;
    co_await OpenBundleAsync(assetRootPath + "/" + dependency, opened);
    if (opened) bundles.push_back(std::move(*opened));
  }
  std::optional<Engine::AssetBundle> own;
  co_await OpenBundleAsync(p, own);
  std::shared_ptr<const Engine::Asset> asset;
  if (own) {
    co_await Engine::NextFrame();
    std::string error;
    asset = own->Load(AssetNameOf(p), type, error);
    if (!asset) KitLog::Error(error);
    bundles.insert(bundles.begin(), std::move(*own));
  }
  _assetManager.pushCache(path, asset);
  // Runs with the asset already cached and the bundles still open, and also when the load gave
  // none.
  if (callback) callback(asset);
  UnloadAssetbundle(bundles);
}

}  // namespace Qorvin
