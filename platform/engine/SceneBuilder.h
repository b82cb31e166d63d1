// Builds live objects from scene or template data in three steps: every object and component
// (no lifecycle calls yet), then every field (references resolve inside the new copy), then
// activation (Awake/OnEnable top down). Unknown component types, unknown fields and bad values
// are logged with where they are and skipped. Used by the world and GameObject::Instantiate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldContext.h"
#include "platform/engine/Handle.h"

namespace Engine {

class Component;
class GameObject;
class World;
struct ComponentData;
struct ComponentTypeInfo;
struct ObjectData;
struct SceneData;
struct TemplateData;

class SceneBuilder final : public FieldContext {
 public:
  // what names the source in errors, e.g. "scene 'GameMain'".
  SceneBuilder(World& world, std::string what) : _world(world), _what(std::move(what)) {}

  // Adds the scene's roots to the world's active scene.
  void BuildScene(const SceneData& data);
  GameObject& BuildTemplate(const TemplateData& data, GameObject* parent);

  GameObject* ResolveObject(std::string_view path) override;
  std::shared_ptr<const Asset> LoadAsset(std::string_view logicalPath, AssetType type) override;

 private:
  struct Built {
    Handle<Component> component;
    const ComponentData* data = nullptr;
    const ComponentTypeInfo* type = nullptr;
  };

  GameObject& BuildObject(const ObjectData& data, GameObject* parent);
  void ApplyFields();

  World& _world;
  std::string _what;
  bool _isTemplate = false;
  std::vector<Handle<GameObject>> _roots;
  std::vector<Built> _built;
};

}  // namespace Engine
