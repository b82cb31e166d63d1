/*
 * Turns a logical name into an asset path with AssetsConfigs and loads it as a texture or material
 * through the asset manager, which is looked up again on each call.
 */
#include "game/views/GameViewAssets.h"

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"

namespace {
Qorvin::AssetManager& Assets() { return Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::AssetManager>(); }
}  // namespace

std::shared_ptr<const Engine::Texture> GameViewAssets::Texture(std::string_view name) {
  return Assets().LoadAsset<Engine::Texture>(Qorvin::AssetsConfigs::GetTexturePath(name));
}

std::shared_ptr<const Engine::Material> GameViewAssets::Material(std::string_view name) {
  return Assets().LoadAsset<Engine::Material>(Qorvin::AssetsConfigs::GetMaterialPath(name));
}
