#include "platform/engine/SceneBuilder.h"

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

void SceneBuilder::BuildScene(const SceneData& data) {
  _isTemplate = false;
  for (const ObjectData& root : data.roots) _roots.emplace_back(&BuildObject(root, nullptr));
  ApplyFields();
  for (const Handle<GameObject>& root : _roots) {
    if (GameObject* o = root.Get()) _world.FinishConstruction(*o);
  }
}

GameObject& SceneBuilder::BuildTemplate(const TemplateData& data, GameObject* parent) {
  _isTemplate = true;
  GameObject& root = BuildObject(data.root, parent);
  _roots.emplace_back(&root);
  ApplyFields();
  _world.FinishConstruction(root);
  return root;
}

GameObject& SceneBuilder::BuildObject(const ObjectData& data, GameObject* parent) {
  GameObject& object = _world.NewObject(data.name, parent, true);
  object.SetTag(data.tag);
  object.SetLayer(data.layer);
  object._activeSelf = data.active;
  object.SetLocalPosition(data.position);
  object.SetLocalRotation(data.rotation);
  object.SetLocalScale(data.scale);
  for (const ComponentData& componentData : data.components) {
    const ComponentTypeInfo* type = ComponentRegistry::Global().Find(componentData.type);
    if (type == nullptr) {
      Log::Error(_what + ": object '" + object.Path() + "': unknown component type '" + componentData.type +
                 "'; skipped");
      continue;
    }
    std::unique_ptr<Component> component = type->create();
    component->_enabled = componentData.enabled;
    Component& added = object.AddComponent(std::move(component));
    _built.push_back(Built{Handle<Component>(added), &componentData, type});
  }
  for (const ObjectData& child : data.children) BuildObject(child, &object);
  return object;
}

void SceneBuilder::ApplyFields() {
  for (const Built& built : _built) {
    Component* component = built.component.Get();
    if (component == nullptr) continue;
    for (const auto& [name, value] : built.data->fields.items()) {
      const auto where = [&] {
        return _what + ": object '" + component->GetGameObject().Path() + "', component '" + built.type->name +
               "', field '" + name + "': ";
      };
      const auto setter = built.type->fields.find(name);
      if (setter == built.type->fields.end()) {
        Log::Error(where() + "no such field; skipped");
        continue;
      }
      try {
        setter->second(*component, value, *this);
      } catch (const std::exception& e) {
        Log::Error(where() + e.what());
      }
    }
  }
}

GameObject* SceneBuilder::ResolveObject(std::string_view path) {
  if (_isTemplate) {
    GameObject* root = _roots.empty() ? nullptr : _roots.front().Get();
    if (root == nullptr) return nullptr;
    return path.empty() ? root : root->FindChild(path);
  }
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const Handle<GameObject>& handle : _roots) {
    GameObject* root = handle.Get();
    if (root == nullptr || root->Name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::shared_ptr<const Asset> SceneBuilder::LoadAsset(std::string_view logicalPath, AssetType type) {
  AssetProvider* provider = _world.Assets();
  return provider != nullptr ? provider->Load(logicalPath, type) : nullptr;
}

}  // namespace Engine
