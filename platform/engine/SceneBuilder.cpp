/*
 * Turns parsed object trees into live objects of one world. BuildObject and BuildTemplateEntry
 * call each other down the tree, while AddComponents queues each component it makes together with
 * its data and scope. ApplyFields then works through that queue, and the field setters call back
 * into ResolveObject and LoadAsset. Fields wait until the whole tree exists, so a reference may
 * name an object that comes later in the data. The queue points into the parsed data, which must
 * stay in place until ApplyFields is done.
 */
#include "platform/engine/SceneBuilder.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// With onlyGiven false every value is written, defaults included, as a new plain object needs.
// With true only the keys present in the entry are written, so a template copy moved by its
// entry's position keeps its own scale.
void ApplyPlacement(GameObject& object, const ObjectData& data, bool onlyGiven) {
  const GivenKeys& given = data.given;
  if (!onlyGiven || given.name) object.SetName(data.name);
  if (!onlyGiven || given.tag) object.SetTag(data.tag);
  if (!onlyGiven || given.layer) object.SetLayer(data.layer);
  if (!onlyGiven || given.position) object.SetLocalPosition(data.position);
  if (!onlyGiven || given.rotation) object.SetLocalRotation(data.rotation);
  if (!onlyGiven || given.scale) object.SetLocalScale(data.scale);
}

// "ui/Button" gives "Button"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string SceneBuilder::What() const { return std::string(_kind) + " '" + std::string(_name) + "'"; }

void SceneBuilder::BuildScene(const SceneData& data) {
  for (const ObjectData& root : data.roots) _roots.emplace_back(&BuildObject(root, nullptr, {}, false, 0));
  ApplyFields();
  for (const Handle<GameObject>& root : _roots) {
    // Setters have run since the roots were made, so each handle is looked up again and a root
    // that is gone is skipped.
    if (GameObject* o = root.Get()) _world.FinishConstruction(*o);
  }
}

GameObject& SceneBuilder::BuildTemplate(const TemplateData& data, GameObject* parent) {
  // The scope starts empty, but startsScope makes the new root its own scope, so references stay
  // inside this copy.
  GameObject& root = BuildObject(data.root, parent, {}, true, 0);
  _roots.emplace_back(&root);
  ApplyFields();
  _world.FinishConstruction(root);
  return root;
}

GameObject& SceneBuilder::BuildObject(const ObjectData& data, GameObject* parent, Handle<GameObject> scope,
                                      bool startsScope, int nesting) {
  if (!data.templatePath.empty()) return BuildTemplateEntry(data, parent, scope, startsScope, nesting);
  ++_objectCount;
  GameObject& object = _world.NewObject(data.name, parent, true);
  ApplyPlacement(object, data, false);
  // Only the flag is stored here; activation waits for FinishConstruction.
  object._activeSelf = data.active;
  const Handle<GameObject> ownScope = startsScope ? object.Self() : scope;
  AddComponents(object, data, ownScope);
  // Children join their parent's scope, and nesting stays the same because it counts template
  // expansions, not tree depth.
  for (const ObjectData& child : data.children) BuildObject(child, &object, ownScope, false, nesting);
  return object;
}

// Expands the template first, then lays the entry's own values, components and children over the
// copy. If the template cannot be used, a plain object takes its place, so the entry's additions
// still have something to attach to.
GameObject& SceneBuilder::BuildTemplateEntry(const ObjectData& data, GameObject* parent, Handle<GameObject> scope,
                                             bool startsScope, int nesting) {
  const auto where = [&] {
    const std::string name = data.given.name ? data.name : LastPart(data.templatePath);
    return What() + ": object '" + (parent != nullptr ? parent->Path() + "/" : std::string()) + name + "': ";
  };
  std::shared_ptr<const TemplateAsset> asset;
  // Only the current branch is searched: A inside B inside A is caught, while two copies of A side
  // by side are fine because each path is popped after its expansion.
  const bool insideItself =
      std::find(_expanding.begin(), _expanding.end(), data.templatePath) != _expanding.end();
  if (insideItself) {
    Log::Error(where() + "template '" + data.templatePath + "' contains itself; built without it");
  } else if (nesting >= MaxTemplateNesting) {
    Log::Error(where() + "templates nested deeper than " + std::to_string(MaxTemplateNesting) + "; built without '" +
               data.templatePath + "'");
  } else if (_objectCount >= MaxObjectsPerBuild) {
    // Once per build: the entries left out may be very many.
    if (!_overLimitReported) {
      Log::Error(where() + "more than " + std::to_string(MaxObjectsPerBuild) +
                 " objects in one build; the templates of this and later entries are left out");
    }
    _overLimitReported = true;
  } else {
    std::string reason = "not found";
    try {
      // The result is also null when the asset is of another type, since LoadAs casts dynamically;
      // the reason then stays "not found".
      asset = LoadAs<TemplateAsset>(data.templatePath);
    } catch (const std::exception& e) {
      reason = std::string("failed to load: ") + e.what();
    }
    if (asset == nullptr) Log::Error(where() + "template '" + data.templatePath + "' " + reason + "; built without it");
  }
  GameObject* object = nullptr;
  if (asset != nullptr) {
    // _built will hold pointers into this asset's component data, read by ApplyFields long after
    // this call returns, so the asset must be kept alive.
    _expanded.push_back(asset);
    _expanding.push_back(data.templatePath);
    // An empty scope with startsScope true seals the copy: the template's own references do not
    // see the entry's surroundings.
    object = &BuildObject(asset->Data().root, parent, {}, true, nesting + 1);
    _expanding.pop_back();
  } else {
    ++_objectCount;
    object = &_world.NewObject(LastPart(data.templatePath), parent, true);
  }
  // Must follow the expansion, so that the entry's values win over the template's.
  ApplyPlacement(*object, data, true);
  if (data.given.active) object->_activeSelf = data.active;
  // What the entry adds belongs to the scene or template that holds the entry (which is this
  // very object when the entry is a template's root).
  const Handle<GameObject> entryScope = startsScope ? object->Self() : scope;
  AddComponents(*object, data, entryScope);
  for (const ObjectData& child : data.children) BuildObject(child, object, entryScope, false, nesting);
  return *object;
}

void SceneBuilder::AddComponents(GameObject& object, const ObjectData& data, Handle<GameObject> scope) {
  object._components.reserve(object._components.size() + data.components.size());
  for (const ComponentData& componentData : data.components) {
    const ComponentTypeInfo* type = ComponentRegistry::Global().Find(componentData.type);
    if (type == nullptr) {
      Log::Error(What() + ": object '" + object.Path() + "': unknown component type '" + componentData.type +
                 "'; skipped");
      continue;
    }
    std::unique_ptr<Component> component;
    try {
      component = type->create();
    } catch (const std::exception& e) {
      Log::Error(What() + ": object '" + object.Path() + "': making a '" + componentData.type + "' failed: " + e.what() +
                 "; skipped");
      continue;
    }
    // Set before the component joins the object, so it is never attached with the wrong flag.
    component->_enabled = componentData.enabled;
    Component& added = object.AddComponent(std::move(component));
    _built.push_back(Built{Handle<Component>(added), &componentData, type, scope});
  }
}

void SceneBuilder::ApplyFields() {
  for (const Built& built : _built) {
    Component* component = built.component.Get();
    // An earlier setter may have destroyed this component.
    if (component == nullptr) continue;
    _currentScope = built.scope;
    for (const auto& item : built.data->fields.items()) {
      // Named copies, not structured bindings: clang 14 cannot capture those in a lambda.
      const std::string& name = item.key();
      const auto& value = item.value();
      const auto where = [&] {
        return What() + ": object '" + component->GetGameObject().Path() + "', component '" + built.type->name +
               "', field '" + name + "': ";
      };
      const auto setter = built.type->fields.find(name);
      if (setter == built.type->fields.end()) {
        Log::Error(where() + "no such field; skipped");
        continue;
      }
      try {
        // Each field has its own try block, so a bad value costs that field only and the rest are
        // still applied.
        setter->second(*component, value, *this);
      } catch (const std::exception& e) {
        Log::Error(where() + e.what());
      } catch (...) {
        Log::Error(where() + "unknown exception");
      }
    }
  }
  // Later lookups must not resolve inside the last component's template copy.
  _currentScope.Reset();
}

// Inside a template copy the path is relative to the copy's root, and an empty path means that
// root. In a scene the first part names a root and the rest is searched below it.
GameObject* SceneBuilder::ResolveObject(std::string_view path) {
  if (!_currentScope.IsNull()) {
    GameObject* root = _currentScope.Get();
    if (root == nullptr) return nullptr;
    return path.empty() ? root : root->FindChild(path);
  }
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const Handle<GameObject>& handle : _roots) {
    GameObject* root = handle.Get();
    if (root == nullptr || root->Name() != first) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a miss under one goes on to the next instead of ending the
    // search.
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::shared_ptr<const Asset> SceneBuilder::LoadAsset(std::string_view logicalPath, AssetType type) {
  AssetProvider* provider = _world.Assets();
  return provider != nullptr ? provider->Load(logicalPath, type) : nullptr;
}

}  // namespace Engine
