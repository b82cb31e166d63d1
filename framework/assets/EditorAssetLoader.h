// The development loader: reads the loose source file at the path (with its suffix) and decodes it
// by the kind asked for: templates and materials from JSON, textures from PNG, texts as they are.
// A missing or broken file gives none and an error in the log. Nothing is cached. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/assets/IAssetLoader.h"

namespace Qorvin {

class EditorAssetLoader : public IAssetLoader {
 public:
  using IAssetLoader::LoadAsset;
  std::shared_ptr<const Engine::Asset> LoadAsset(const std::string& path, Engine::AssetType type) override {
    return load(path, type);
  }
  using IAssetLoader::LoadAssetAsync;
  // Calls back in its first step, then waits one frame.
  Engine::Routine LoadAssetAsync(std::string path, Engine::AssetType type, AssetCallback callback) override;

 private:
  std::shared_ptr<const Engine::Asset> load(const std::string& path, Engine::AssetType type);
};

}  // namespace Qorvin
