// A source of assets by full path (as AssetsConfigs builds it). A result of the wrong kind, or a
// missing asset, is none. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/core/QorvinAction.h"
#include "platform/engine/Assets.h"

namespace Qorvin {

using AssetCallback = QorvinAction<std::shared_ptr<const Engine::Asset>>;

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;

  virtual std::shared_ptr<const Engine::Asset> LoadAsset(const std::string& path, Engine::AssetType type) = 0;

  template <typename T>
  std::shared_ptr<const T> LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<const T>(LoadAsset(path, T::StaticType));
  }
};

}  // namespace Qorvin
