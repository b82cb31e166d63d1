// Lets the world resolve asset references in scenes and templates ({"asset": "Money/1"}) through
// the asset module: the logical path is a name under its kind's folder ("Money/1" is the texture
// Textures/Money/1; a leading "Textures/", "Prefabs/", "Materials/" or "Config/" is accepted too),
// turned into a full path by AssetsConfigs and loaded by the framework entry's AssetManager, cache
// included. With no framework entry it gives none and logs an error. Full paths are made once per
// logical path and kept (until the load mode or the asset root changes), so a template copy's
// references cost no text. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/assets/AssetsConfigs.h"
#include "platform/engine/Assets.h"

namespace Qorvin {

class AssetManagerProvider final : public Engine::AssetProvider {
 public:
  std::shared_ptr<const Engine::Asset> Load(std::string_view logicalPath, Engine::AssetType type) override;

 private:
  const std::string& FullPathOf(std::string_view logicalPath, Engine::AssetType type);

  // By kind (the AssetType's value), then logical path.
  std::array<std::map<std::string, std::string, std::less<>>, 4> _fullPaths;
  AssetLoadMode _pathsMode = AssetLoadMode::AssetBundler;
  std::string _pathsRoot;
};

}  // namespace Qorvin
