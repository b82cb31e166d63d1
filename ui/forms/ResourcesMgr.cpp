/*
 * Loads resources by path and type, with an optional table of kept ones, and makes scene copies of
 * templates. LoadAsset goes through LoadResource, so it shares the table and its logging.
 */
#include "ui/forms/ResourcesMgr.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "ui/forms/BuiltInResources.h"

namespace Qorvin::CommonUI {

std::shared_ptr<const Engine::Asset> ResourcesMgr::LoadResource(std::string_view path, Engine::AssetType type,
                                                               bool isCatch) {
  // The table is keyed by path alone, so the type is compared too. A path kept as another type is
  // loaded again, and with isCatch the new resource replaces the kept one.
  if (const auto kept = ht.find(path); kept != ht.end() && kept->second->Type() == type) return kept->second;
  std::shared_ptr<const Engine::Asset> resource = BuiltInResources::Load(path, type);
  if (!resource) {
    Engine::Log::Error(Type::Of<ResourcesMgr>().FullName() +
                       "/GetInstance()/TResource 提取的资源找不到，请检查。 path=" + std::string(path));
    return nullptr;
  }
  if (isCatch) ht.insert_or_assign(std::string(path), resource);
  return resource;
}

Engine::GameObject* ResourcesMgr::LoadAsset(std::string_view path, bool isCatch) {
  const auto resource = LoadResource<Engine::TemplateAsset>(path, isCatch);
  // A failed load is logged by LoadResource and again below; a failed copy is logged only below.
  Engine::GameObject* copy = resource ? Engine::GameObject::Instantiate(*resource) : nullptr;
  if (copy == nullptr) {
    Engine::Log::Error(Type::Of<ResourcesMgr>().FullName() + "/LoadAsset()/克隆资源不成功，请检查。 path=" +
                       std::string(path));
  }
  return copy;
}

}  // namespace Qorvin::CommonUI
