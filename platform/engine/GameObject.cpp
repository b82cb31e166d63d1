/*
 * Implements scene objects on top of the world: creation, destruction, reparenting and activity
 * changes are checked here and then carried out by World, while template copies go through a
 * SceneBuilder. Transforms are stored locally, and world values are worked out on request by
 * recursing through _parent, so nothing cached needs refreshing when an ancestor moves. The
 * transform and activity setters return early on an equal value; otherwise they store it and call
 * MarkChanged, which raises version counters up to the root so tree walks can notice.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Assets.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// Logs the refused call by name, so callers can simply return on null. The lookups use
// World::TryCurrent directly and stay silent.
World* WorldFor(const char* operation) {
  World* world = World::TryCurrent();
  if (world == nullptr) Log::Error(std::string(operation) + ": no world exists; ignored");
  return world;
}

// Counter-clockwise, leaving z alone: (1, 0) turned by 90 degrees becomes (0, 1). Zero degrees
// skips the trigonometry and returns the input unchanged.
Vector3 Rotate(Vector3 p, float degrees) {
  if (degrees == 0.0f) return p;
  const float radians = degrees * Mathf::Deg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale has no inverse, so the result is 0 instead of an infinity or NaN that would spread
// into stored positions and scales.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

GameObject* FindDepthFirst(GameObject& object, std::string_view name) {
  // Active-in-hierarchy takes the ancestors into account, so an inactive object rules out its
  // whole subtree.
  if (!object.ActiveInHierarchy()) return nullptr;
  if (object.Name() == name) return &object;
  for (GameObject* child : object.Children()) {
    if (GameObject* found = FindDepthFirst(*child, name)) return found;
  }
  return nullptr;
}

// Adds a parent before its children, and children in sibling order. With firstOnly, out must start
// empty, because a non-empty out is the signal to stop.
void CollectWithTag(GameObject& object, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!object.ActiveInHierarchy()) return;
  if (object.Tag() == tag) {
    out.push_back(&object);
    if (firstOnly) return;
  }
  for (GameObject* child : object.Children()) {
    CollectWithTag(*child, tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  World& world = World::Current();
  // Only a warning: the object is still made under the dying parent, whereas Instantiate refuses.
  // The message reads name before it is moved below.
  if (parent != nullptr && parent->_destroying) {
    Log::Warning("GameObject::Create: parent '" + parent->Path() + "' is being destroyed; '" + name +
                 "' goes with it");
  }
  return world.NewObject(std::move(name), parent, false);
}

GameObject* GameObject::Instantiate(const TemplateData& data, GameObject* parent) {
  World* world = WorldFor("GameObject::Instantiate");
  if (world == nullptr) return nullptr;
  if (parent != nullptr && parent->_destroying) {
    Log::Error("GameObject::Instantiate: parent '" + parent->Path() + "' is being destroyed; nothing made");
    return nullptr;
  }
  return &SceneBuilder(*world, "template", data.root.name).BuildTemplate(data, parent);
}

GameObject* GameObject::Instantiate(const TemplateAsset& asset, GameObject* parent) {
  World* world = WorldFor("GameObject::Instantiate");
  if (world == nullptr) return nullptr;
  if (parent != nullptr && parent->_destroying) {
    Log::Error("GameObject::Instantiate: parent '" + parent->Path() + "' is being destroyed; nothing made");
    return nullptr;
  }
  return &SceneBuilder(*world, "template", asset.Name()).BuildTemplate(asset.Data(), parent);
}

void GameObject::Destroy(Handle<GameObject> object) {
  World* world = WorldFor("GameObject::Destroy");
  if (world == nullptr) return;
  // An expired or empty handle resolves to nullptr, so destroying something already gone does
  // nothing.
  if (GameObject* o = object.Get()) world->QueueDestroy(*o);
}

void GameObject::Destroy(Handle<Component> component) {
  World* world = WorldFor("GameObject::Destroy");
  if (world == nullptr) return;
  if (Component* c = component.Get()) world->QueueDestroy(*c);
}

void GameObject::DestroyImmediate(Handle<GameObject> object) {
  World* world = WorldFor("GameObject::DestroyImmediate");
  if (world == nullptr) return;
  if (GameObject* o = object.Get()) world->DestroyObjectNow(*o);
}

void GameObject::DestroyImmediate(Handle<Component> component) {
  World* world = WorldFor("GameObject::DestroyImmediate");
  if (world == nullptr) return;
  if (Component* c = component.Get()) world->DestroyComponentNow(*c);
}

void GameObject::KeepAcrossLoads(Handle<GameObject> object) {
  World* world = WorldFor("GameObject::KeepAcrossLoads");
  if (world == nullptr) return;
  if (GameObject* o = object.Get(); o != nullptr && !o->_destroying) world->KeepAcrossLoads(*o);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* world = World::TryCurrent();
  if (world == nullptr || nameOrPath.empty()) return nullptr;
  const std::size_t slash = nameOrPath.find('/');
  GameObject* found = nullptr;
  // Roots are tried in turn until the visitor returns true. For "Canvas/Panel/Button" the root
  // must be named Canvas and FindChild gets "Panel/Button"; a root without an active match returns
  // false, so a later root of the same name is still tried.
  world->ForEachRoot([&](GameObject& root) {
    if (slash == std::string_view::npos) return (found = FindDepthFirst(root, nameOrPath)) != nullptr;
    if (root.Name() != nameOrPath.substr(0, slash) || !root.ActiveInHierarchy()) return false;
    GameObject* child = root.FindChild(nameOrPath.substr(slash + 1));
    // FindChild also matches inactive objects, so activity is checked on the result; that one
    // check covers the objects along the path too.
    if (child == nullptr || !child->ActiveInHierarchy()) return false;
    found = child;
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  World* world = World::TryCurrent();
  if (world == nullptr) return nullptr;
  std::vector<GameObject*> out;
  world->ForEachRoot([&](GameObject& root) {
    CollectWithTag(root, tag, out, true);
    return !out.empty();
  });
  return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World* world = World::TryCurrent();
  if (world == nullptr) return out;
  world->ForEachRoot([&](GameObject& root) {
    CollectWithTag(root, tag, out, false);
    // Returning false keeps the walk going through the remaining roots.
    return false;
  });
  return out;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  MarkChanged();
  // Without a world the object's own flag still changes, but nothing is refreshed.
  if (World* world = World::TryCurrent()) world->RefreshActive(*this);
}

bool GameObject::IsKeptAcrossLoads() const {
  const GameObject* root = this;
  while (root->_parent != nullptr) root = root->_parent;
  // The flag is read from the root alone, so a child answers for the tree it is in.
  return root->_kept;
}

std::string GameObject::Path() const {
  if (_parent == nullptr) return _name;
  return _parent->Path() + "/" + _name;
}

GameObject& GameObject::Root() {
  GameObject* root = this;
  while (root->_parent != nullptr) root = root->_parent;
  return *root;
}

// Takes one path part per round: "A/B" looks for A among the children, then for B among A's. There
// is no backtracking, so if the first A has no B, a second A is not tried. An empty path gives
// nullptr, not this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const GameObject* child : current->_children) {
      if (child->_name == part && !child->_destroying) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  World* world = WorldFor("GameObject::SetParent");
  if (world == nullptr || parent == _parent) return;
  if (_destroying || (parent != nullptr && parent->_destroying)) {
    Log::Error("GameObject::SetParent: '" + Path() + "' or its new parent is being destroyed; ignored");
    return;
  }
  // Walking up from the new parent and meeting this object means the move would close a loop, and
  // the recursive world lookups would never end. A null parent skips the walk.
  for (const GameObject* p = parent; p != nullptr; p = p->_parent) {
    if (p == this) {
      Log::Error("GameObject::SetParent: '" + parent->Path() + "' is '" + Path() + "' or below it; ignored");
      return;
    }
  }
  // Read before Reparent, because these values are computed through the old parent chain.
  const Vector3 position = WorldPosition();
  const float rotation = WorldRotation();
  const Vector3 scale = LossyScale();
  // The largest index stands for the end of the list, as in SetAsLastSibling.
  world->Reparent(*this, parent, static_cast<std::size_t>(-1));
  if (worldPositionStays) {
    const float parentRotation = parent != nullptr ? parent->WorldRotation() : 0.0f;
    const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
    // World rotation 30 under a parent at 90 gives local -60; world scale 2 under a parent scale
    // of 4 gives 0.5.
    SetLocalRotation(rotation - parentRotation);
    SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                   SafeDivide(scale.z, parentScale.z)});
    // Must follow Reparent, since the position is converted through the new _parent.
    SetWorldPosition(position);
  }
  world->RefreshActive(*this);
}

std::size_t GameObject::SiblingIndex() const {
  const World* world = World::TryCurrent();
  const ObjectList* list = nullptr;
  if (_parent != nullptr) {
    list = &_parent->_children;
  } else if (world != nullptr) {
    // Roots have no parent list; kept and scene roots are numbered separately, so an index means
    // something only within its own list.
    list = _kept ? &world->_keptRoots : &world->_sceneRoots;
  }
  if (list == nullptr) return 0;
  const auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<std::size_t>(it - list->begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  World* world = WorldFor("GameObject::SetSiblingIndex");
  if (world == nullptr) return;
  // Passing the current parent makes this a pure reordering among the same siblings.
  world->Reparent(*this, _parent, index);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// Scale, then rotate, then move, repeated for each ancestor. With scale 2, rotation 90 and
// position (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 GameObject::TransformPoint(Vector3 local) const {
  Vector3 p = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
  return _parent != nullptr ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first: with the same numbers (5, 2)
// becomes (0, 2), then (2, 0), then (1, 0). An axis with zero scale comes back as 0.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
  Vector3 p = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
  p = Rotate(p - _localPosition, -_localRotation);
  return {SafeDivide(p.x, _localScale.x), SafeDivide(p.y, _localScale.y), SafeDivide(p.z, _localScale.z)};
}

Vector3 GameObject::WorldPosition() const {
  // The local position is already in the parent's space, so this object's own scale and rotation
  // play no part.
  return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void GameObject::SetWorldPosition(Vector3 position) {
  SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

float GameObject::WorldRotation() const {
  return _parent != nullptr ? _parent->WorldRotation() + _localRotation : _localRotation;
}

void GameObject::SetWorldRotation(float degrees) {
  // Angles are not wrapped: asking for 30 under a parent at 270 stores -240.
  SetLocalRotation(_parent != nullptr ? degrees - _parent->WorldRotation() : degrees);
}

void GameObject::SetLocalPosition(Vector3 position) {
  if (position == _localPosition) return;
  _localPosition = position;
  // This counter and _subtreeVersion must each rise by exactly one per change: 5 and 12 become 6
  // and 13, and the difference of 7 tells a walk that only this transform moved.
  ++_localTransformVersion;
  MarkChanged();
}

void GameObject::SetLocalRotation(float degrees) {
  if (degrees == _localRotation) return;
  _localRotation = degrees;
  ++_localTransformVersion;
  MarkChanged();
}

void GameObject::SetLocalScale(Vector3 scale) {
  if (scale == _localScale) return;
  _localScale = scale;
  ++_localTransformVersion;
  MarkChanged();
}

namespace {
std::uint64_t structureGeneration = 0;  // main thread only, as the hierarchy is
}  // namespace

std::uint64_t GameObject::StructureGeneration() { return structureGeneration; }

void GameObject::StructureChanged() { ++structureGeneration; }

void GameObject::MarkChanged() {
  // Siblings and descendants keep their numbers, so a walk can skip branches that did not change.
  // The cost grows with the depth of the object.
  for (GameObject* o = this; o != nullptr; o = o->_parent) ++o->_subtreeVersion;
}

Vector3 GameObject::LossyScale() const {
  // Multiplies axis by axis and ignores rotation: a parent scale of (2, 3) and a local scale of
  // (4, 5) give (8, 15).
  return _parent != nullptr ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (component == nullptr) throw std::invalid_argument("GameObject::AddComponent: null component");
  // The reference is taken before ownership moves to the world, as component can't be used for it
  // afterwards.
  Component& added = *component;
  World::Current().AttachComponent(*this, std::move(component));
  return added;
}

}  // namespace Engine
