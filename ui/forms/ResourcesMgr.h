// Loads built-in resources (BuiltInResources) by path, optionally keeping them in its table `ht`
// so later loads of the same path reuse them, and makes copies of template resources. A scene
// singleton component. What cannot be found is logged as an error and gives none. Main thread
// only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/SceneSingleton.h"
#include "platform/engine/Assets.h"

namespace Engine {
class GameObject;
}

namespace Qorvin::CommonUI {

class ResourcesMgr : public SceneSingleton<ResourcesMgr> {
 public:
  // The resource kept for path if it is a T; else loaded now (and kept when isCatch). None
  // (logged) when there is no such resource.
  template <class T>
  std::shared_ptr<const T> LoadResource(std::string_view path, bool isCatch) {
    return std::dynamic_pointer_cast<const T>(LoadResource(path, T::StaticType, isCatch));
  }
  std::shared_ptr<const Engine::Asset> LoadResource(std::string_view path, Engine::AssetType type, bool isCatch);

  // A copy of the template resource at path as a new root object; null (logged) when it
  // cannot be made.
  Engine::GameObject* LoadAsset(std::string_view path, bool isCatch);

  const std::map<std::string, std::shared_ptr<const Engine::Asset>, std::less<>>& Table() const { return ht; }

 private:
  std::map<std::string, std::shared_ptr<const Engine::Asset>, std::less<>> ht;
};

}  // namespace Qorvin::CommonUI
