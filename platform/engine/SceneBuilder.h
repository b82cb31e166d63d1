// Builds live objects from scene or template data in three steps: every object and component
// (no lifecycle calls yet), then every field (references resolve inside the scene or template
// copy they belong to), then activation (Awake/OnEnable top down). Entries that copy a template
// by logical path are expanded through the asset provider, at most MaxTemplateNesting deep.
// Unknown component types, unknown fields, bad values and missing templates are logged with
// where they are and skipped. Used by the world and GameObject::Instantiate.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldContext.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectMemory.h"

namespace Engine {

class Component;
class GameObject;
class TemplateAsset;
class World;
struct ComponentData;
struct ComponentTypeInfo;
struct ObjectData;
struct SceneData;
struct TemplateData;

class SceneBuilder final : public FieldContext {
 public:
  // Deep enough for real data. A template is never expanded inside itself, and one build makes
  // at most MaxObjectsPerBuild objects, so damaged or hostile data cannot make a build explode.
  static constexpr int MaxTemplateNesting = 8;
  static constexpr std::size_t MaxObjectsPerBuild = 100000;

  // kind and name name the source in errors, e.g. scene 'GameMain'; both must outlive the builder.
  SceneBuilder(World& world, std::string_view kind, std::string_view name) : _world(world), _kind(kind), _name(name) {}

  // Adds the scene's roots to the world's active scene.
  void BuildScene(const SceneData& data);
  GameObject& BuildTemplate(const TemplateData& data, GameObject* parent);

  GameObject* ResolveObject(std::string_view path) override;
  std::shared_ptr<const Asset> LoadAsset(std::string_view logicalPath, AssetType type) override;

 private:
  // Where a component's references resolve: the root of the template copy it came from, or the
  // scene (an empty handle).
  struct Built {
    Handle<Component> component;
    const ComponentData* data = nullptr;
    const ComponentTypeInfo* type = nullptr;
    Handle<GameObject> scope;
  };

  // startsScope: the object is the root of a template copy, so it and everything below it that
  // comes from the same template resolve references from it.
  GameObject& BuildObject(const ObjectData& data, GameObject* parent, Handle<GameObject> scope, bool startsScope,
                          int nesting);
  GameObject& BuildTemplateEntry(const ObjectData& data, GameObject* parent, Handle<GameObject> scope,
                                 bool startsScope, int nesting);
  void AddComponents(GameObject& object, const ObjectData& data, Handle<GameObject> scope);
  void ApplyFields();
  template <class T>
  std::shared_ptr<const T> LoadAs(std::string_view logicalPath) {
    return std::dynamic_pointer_cast<const T>(LoadAsset(logicalPath, T::StaticType));
  }

  // The source as errors name it (made only for an error).
  std::string What() const;

  World& _world;
  std::string_view _kind;
  std::string_view _name;
  // A builder lives for one build: its lists take reused object blocks, so copying a template
  // as large as copies before it allocates none of them.
  Detail::ObjectVector<Handle<GameObject>> _roots;
  Detail::ObjectVector<Built> _built;
  // Templates expanded during the build; their data must outlive it.
  Detail::ObjectVector<std::shared_ptr<const TemplateAsset>> _expanded;
  // Logical paths of the templates being expanded on the current branch, outermost first.
  Detail::ObjectVector<std::string> _expanding;
  std::size_t _objectCount = 0;
  bool _overLimitReported = false;
  Handle<GameObject> _currentScope;
};

}  // namespace Engine
