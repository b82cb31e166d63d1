// Scene objects: a name, a tag, a layer, an active flag, a parent with ordered children, a 2D
// transform (position, rotation in degrees about z, scale) and components. The world owns every
// object; hold Handle<GameObject> past the current frame, never the raw pointer. Lookups
// return nullptr when nothing matches; misuse (destroyed target, bad reparenting) is logged and
// skipped. Create and AddComponent need a world (std::logic_error without one; the other static
// functions log and do nothing). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/WorldObject.h"

namespace Engine {

class TemplateAsset;
struct TemplateData;

class GameObject;
// Children and roots in order; their storage comes from the object blocks.
using ObjectList = Detail::ObjectVector<GameObject*>;

class GameObject final : public WorldObject {
 public:
  // A new active object under parent (a root of the active scene when parent is null).
  static GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Copies a template: new objects whose references inside the template point into the copy.
  // The copy's root goes under parent keeping its local placement. Awake/OnEnable run before
  // this returns. nullptr (and a logged error) when the template cannot be built.
  static GameObject* Instantiate(const TemplateData& data, GameObject* parent = nullptr);
  static GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr);

  // Destroyed at the end of the frame (after the Render phase); until then it lives on.
  static void Destroy(Handle<GameObject> object);
  static void Destroy(Handle<Component> component);
  // Destroyed now: OnDisable/OnDestroy run and handles read empty before this returns. Memory
  // is released once no callback is running, so a component may destroy itself.
  static void DestroyImmediate(Handle<GameObject> object);
  static void DestroyImmediate(Handle<Component> component);
  // Keeps the object's whole tree (its root) across single-mode scene loads.
  static void KeepAcrossLoads(Handle<GameObject> object);

  // First active object with that name, depth first over the loaded scene's roots and then the
  // kept objects. A name with '/' is a path from a root ("Canvas/Panel/Button").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  ~GameObject() override;
  bool IsGameObject() const override { return true; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  // Runs Awake/OnEnable or OnDisable over the subtree whose active-in-hierarchy state changes.
  void SetActive(bool active);
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  bool IsKeptAcrossLoads() const;
  bool IsBeingDestroyed() const { return _destroying; }
  Handle<GameObject> Self() { return Handle<GameObject>(this); }
  // "Root/Child/This", for logs and tools.
  std::string Path() const;

  // Hierarchy.
  GameObject* Parent() const { return _parent; }
  GameObject& Root();
  std::span<GameObject* const> Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  // A descendant by relative path "A/B/C" (first match per step); nullptr if none.
  GameObject* FindChild(std::string_view path) const;
  // Moves under parent (null: to the roots of the scene it is in). worldPositionStays keeps
  // the world position, rotation and scale; otherwise the local values are kept. Refused
  // (logged) when parent is this object or one of its descendants.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Transform. Rotation is degrees counter-clockwise about z.
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 WorldPosition() const;
  void SetWorldPosition(Vector3 position);
  float WorldRotation() const;
  void SetWorldRotation(float degrees);
  // Product of the scales up the chain (exact without rotation, as for any 2D transform).
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Changes whenever this object or one below it changes in a way placement, layout or hit
  // testing reads (transform, hierarchy, activity, components, their layout and hit fields), so
  // a walk over the tree may keep what it worked out while the number stays the same. Setters
  // call MarkChanged only when a value really changes.
  std::uint32_t SubtreeVersion() const { return _subtreeVersion; }
  // Bumps this object's version and every ancestor's.
  void MarkChanged();
  // Changes with this object's own local position, rotation or scale only (each such change
  // also bumps SubtreeVersion by one), so a walk can tell a subtree in which nothing but this
  // object's transform moved: SubtreeVersion() - LocalTransformVersion() stays the same then.
  std::uint32_t LocalTransformVersion() const { return _localTransformVersion; }
  // Changes whenever any object in the process changes parent, is destroyed, or gains or loses
  // a component (sibling order and activity do not count), so what an object worked out from
  // the chain of its ancestors and their components may be kept while it stays the same.
  static std::uint64_t StructureGeneration();

  // Components. AddComponent runs Awake and OnEnable at once when the object is active in the
  // hierarchy (Start comes before its first frame step).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  std::size_t ComponentCount() const { return _components.size(); }
  Component* GetComponentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
  }
  // Takes ownership of an already built component (the registry uses this).
  Component& AddComponent(std::unique_ptr<Component> component);

 private:
  friend class World;
  friend class SceneBuilder;
  explicit GameObject(std::string name);
  template <class T>
  static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly);
  template <class T>
  static T* FirstInChildren(const GameObject& object, bool includeInactive);

  std::string _name;
  std::string _tag;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
  bool _destroyQueued = false;
  // Set while a scene or template is being built, so no lifecycle call runs before every field
  // and reference of the copy is in place.
  bool _constructing = false;
  bool _kept = false;  // meaningful on roots only
  GameObject* _parent = nullptr;
  ObjectList _children;
  Detail::ObjectVector<std::unique_ptr<Component>> _components;
  // The last answers of GetComponent by type id (null answers too), so the per-frame lookups of
  // the UI walk, the raycaster and the swipe loop read a slot instead of scanning. The world
  // forgets them whenever a component joins or starts being destroyed.
  struct Lookup {
    ComponentTypeId type = 0;
    void* found = nullptr;
  };
  static constexpr std::size_t LookupSlots = 8;
  mutable std::array<Lookup, LookupSlots> _lookups{};
  void ForgetLookups() { _lookups.fill(Lookup{}); }
  static void StructureChanged();
  Vector3 _localPosition{};
  float _localRotation = 0.0f;
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  std::size_t _ownerIndex = 0;  // position in the world's object list
  std::uint32_t _subtreeVersion = 0;
  std::uint32_t _localTransformVersion = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  Detail::ComponentTraits::Describe<T>(*component);
  T& result = *component;
  AddComponent(std::unique_ptr<Component>(std::move(component)));
  return result;
}

template <class T>
T* GameObject::GetComponent() const {
  const ComponentTypeId type = ComponentTypeIdOf<std::remove_cv_t<T>>();
  Lookup& remembered = _lookups[type % LookupSlots];
  if (remembered.type == type) return static_cast<T*>(remembered.found);
  T* found = nullptr;
  for (const auto& c : _components) {
    if (c->_destroying) continue;
    if ((found = ComponentCast<T>(c.get())) != nullptr) break;
  }
  remembered = Lookup{type, const_cast<void*>(static_cast<const void*>(found))};
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components) {
    if (c->_destroying) continue;
    if (auto* typed = ComponentCast<T>(c.get())) out.push_back(typed);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out,
                                   bool firstOnly) {
  if (!includeInactive && !object._activeInHierarchy) return;
  for (const auto& c : object._components) {
    if (c->_destroying) continue;
    if (auto* typed = ComponentCast<T>(c.get())) {
      out.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (const GameObject* child : object._children) {
    CollectInChildren(*child, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::FirstInChildren(const GameObject& object, bool includeInactive) {
  if (!includeInactive && !object._activeInHierarchy) return nullptr;
  for (const auto& c : object._components) {
    if (c->_destroying) continue;
    if (auto* typed = ComponentCast<T>(c.get())) return typed;
  }
  for (const GameObject* child : object._children) {
    if (T* found = FirstInChildren<T>(*child, includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FirstInChildren<T>(*this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(*this, includeInactive, out, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->_parent) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace Engine

#include "platform/engine/World.h"

namespace Engine {

template <class Visit>
void World::ForEachRoot(Visit&& visit) const {
  for (const ObjectList* roots : {&_sceneRoots, &_keptRoots}) {
    for (GameObject* root : *roots) {
      if (!root->IsBeingDestroyed() && visit(*root)) return;
    }
  }
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  World* world = World::TryCurrent();
  if (world == nullptr) return nullptr;
  T* found = nullptr;
  world->ForEachRoot([&](GameObject& root) { return (found = FirstInChildren<T>(root, includeInactive)) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World* world = World::TryCurrent();
  if (world == nullptr) return out;
  world->ForEachRoot([&](GameObject& root) {
    CollectInChildren(root, includeInactive, out, false);
    return false;
  });
  return out;
}

}  // namespace Engine
