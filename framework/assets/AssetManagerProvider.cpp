/*
 * Turns a logical asset name and its kind into a full path and asks the framework entry's
 * AssetManager for the asset there. Load looks for the entry first, so without one no path is
 * worked out. FullPathOf answers from its kept paths and falls back on FullPath, which strips the
 * kind's folder with NameUnder and leaves the rest to AssetsConfigs.
 */
#include "framework/assets/AssetManagerProvider.h"

#include <string>

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/KitLog.h"
#include "platform/bundle/BundleFormat.h"

namespace Qorvin {

namespace {

// The name under the kind's folder, without a leading folder of that kind or slashes.
std::string_view NameUnder(std::string_view logicalPath, std::string_view folder) {
  while (logicalPath.starts_with('/')) logicalPath.remove_prefix(1);
  const std::string prefix = std::string(folder) + "/";
  // The match ignores ASCII case, so "textures/Money/1" also gives "Money/1". The slash in the
  // prefix keeps a name such as "TexturesOld/1" whole.
  if (Engine::ToLowerAscii(logicalPath.substr(0, prefix.size())) == Engine::ToLowerAscii(prefix)) {
    logicalPath.remove_prefix(prefix.size());
  }
  return logicalPath;
}

std::string FullPath(std::string_view logicalPath, Engine::AssetType type) {
  switch (type) {
    case Engine::AssetType::Texture: return AssetsConfigs::GetTexturePath(NameUnder(logicalPath, "Textures"));
    case Engine::AssetType::Material: return AssetsConfigs::GetMaterialPath(NameUnder(logicalPath, "Materials"));
    case Engine::AssetType::Template: return AssetsConfigs::GetTemplatePath(NameUnder(logicalPath, "Prefabs"));
    case Engine::AssetType::Text: return AssetsConfigs::GetConfigPath(NameUnder(logicalPath, "Config"));
  }
  return {};
}

}  // namespace

const std::string& AssetManagerProvider::FullPathOf(std::string_view logicalPath, Engine::AssetType type) {
  // Kept paths contain the root and follow the mode's case and suffix rules, so a change of either
  // makes them all stale. Clearing them also ends the references returned earlier.
  if (_pathsMode != AssetsConfigs::LoadAssetMode || _pathsRoot != AssetsConfigs::AssetRoot()) {
    for (auto& paths : _fullPaths) paths.clear();
    _pathsMode = AssetsConfigs::LoadAssetMode;
    _pathsRoot = AssetsConfigs::AssetRoot();
  }
  auto& paths = _fullPaths.at(static_cast<std::size_t>(type));
  if (const auto found = paths.find(logicalPath); found != paths.end()) return found->second;
  // Map nodes do not move, so the returned reference outlives later insertions.
  return paths.emplace(std::string(logicalPath), FullPath(logicalPath, type)).first->second;
}

std::shared_ptr<const Engine::Asset> AssetManagerProvider::Load(std::string_view logicalPath, Engine::AssetType type) {
  FrameworkEntry* entry = FrameworkEntry::TryInstance();
  if (entry == nullptr) {
    KitLog::Error("No framework entry to load the asset '" + std::string(logicalPath) + "'");
    return nullptr;
  }
  return entry->GetManager<AssetManager>().LoadAsset(FullPathOf(logicalPath, type), type);
}

}  // namespace Qorvin
