// A source of assets by full path (as AssetsConfigs builds it). A result of the wrong kind, or a
// missing asset, is none. LoadAssetAsync gives a routine (start it on a host component) that
// calls the callback, when one is given, with the result. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/core/QorvinAction.h"
#include "platform/engine/Assets.h"
#include "platform/routine/Routine.h"

namespace Qorvin {

using AssetCallback = QorvinAction<std::shared_ptr<const Engine::Asset>>;

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;

  virtual std::shared_ptr<const Engine::Asset> LoadAsset(const std::string& path, Engine::AssetType type) = 0;
  virtual Engine::Routine LoadAssetAsync(std::string path, Engine::AssetType type, AssetCallback callback) = 0;

  template <typename T>
  std::shared_ptr<const T> LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<const T>(LoadAsset(path, T::StaticType));
  }
  template <typename T>
  Engine::Routine LoadAssetAsync(std::string path, QorvinAction<std::shared_ptr<const T>> callback) {
    return LoadAssetAsync(std::move(path), T::StaticType, Typed<T>(std::move(callback)));
  }

  // The untyped form of a typed callback; empty stays empty.
  template <typename T>
  static AssetCallback Typed(QorvinAction<std::shared_ptr<const T>> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](std::shared_ptr<const Engine::Asset> asset) {
      callback(std::dynamic_pointer_cast<const T>(asset));
    };
  }
};

}  // namespace Qorvin
