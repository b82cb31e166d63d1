// Lets the world resolve asset references in scenes and templates ({"asset": "Money/1"}) through
// the asset module: the logical path is a name under its kind's folder ("Money/1" is the texture
// Textures/Money/1; a leading "Textures/", "Prefabs/", "Materials/" or "Config/" is accepted too),
// turned into a full path by AssetsConfigs and loaded by the framework entry's AssetManager, cache
// included. With no framework entry it gives none and logs an error. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Assets.h"

namespace Qorvin {

class AssetManagerProvider final : public Engine::AssetProvider {
 public:
  std::shared_ptr<const Engine::Asset> Load(std::string_view logicalPath, Engine::AssetType type) override;
};

}  // namespace Qorvin
