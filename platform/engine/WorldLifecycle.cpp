// The world's object and component lifecycle: creation, activation, enabling, destruction.
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// Drops the first match and keeps the order of the rest, which matters for sibling and root lists.
// A value that is not listed changes nothing.
template <class List, class T>
void EraseValue(List& list, const T* value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// Destroying takes its lists from the object blocks, so a pool copy destroyed past the pool's
// limit costs no heap once copies were destroyed before.
Detail::ObjectVector<Handle<Component>> Snapshot(const Detail::ObjectVector<std::unique_ptr<Component>>& components) {
  // Handles rather than pointers: a callback run during the walk may destroy a component, and its
  // entry then resolves to null.
  Detail::ObjectVector<Handle<Component>> out;
  out.reserve(components.size());
  for (const auto& c : components) out.emplace_back(c.get());
  return out;
}

// Parent before children, which gives DestroyObjectNow its top down order.
void CollectTree(GameObject& object, Detail::ObjectVector<Handle<GameObject>>& out) {
  out.emplace_back(&object);
  for (GameObject* child : object.Children()) CollectTree(*child, out);
}

}  // namespace

void World::Invoke(Component& component, void (Component::*callback)(), const char* callbackName) {
  // While the depth is above 0, DestroyObjectNow and DestroyComponentNow leave the graveyard
  // alone, so a component that destroys itself in its callback can still be read by the handlers
  // below.
  ++_callbackDepth;
  try {
    (component.*callback)();
  } catch (const std::exception& e) {
    LogCallbackException(component, callbackName, e.what());
  } catch (...) {
    LogCallbackException(component, callbackName, "unknown exception");
  }
  --_callbackDepth;
}

void World::LogCallbackException(Component& component, const char* callbackName, const char* what) {
  const std::string where = component._gameObject != nullptr ? component._gameObject->Path() : std::string("?");
  Log::Error("exception in " + component.TypeName() + "." + callbackName + " on '" + where + "': " + what);
}

GameObject& World::NewObject(std::string name, GameObject* parent, bool constructing) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& object = *owned;
  Register(object);
  // Position in _objects, kept current so that Bury can remove the object without a search.
  object._ownerIndex = _objects.size();
  _objects.push_back(std::move(owned));
  // Inherited from the parent, so a whole tree under construction stays inactive until
  // FinishConstruction clears the flag.
  object._constructing = constructing || (parent != nullptr && parent->_constructing);
  if (parent != nullptr) {
    object._parent = parent;
    parent->_children.push_back(&object);
  } else {
    _sceneRoots.push_back(&object);
  }
  RefreshActive(object);
  return object;
}

// Takes ownership and, under an active owner, runs Awake and OnEnable before returning. Under an
// inactive owner both wait for RefreshActive.
void World::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = &owner;
  if (c._typeId == 0) c._typeId = Detail::TypeIdOfType(typeid(c));
  Register(c);
  owner._components.push_back(std::move(component));
  owner.ForgetLookups();
  owner.MarkChanged();
  GameObject::StructureChanged();
  if (owner._destroying || !owner._activeInHierarchy) return;
  const Handle<Component> self(c);
  // Set before the call, so a refresh triggered from inside Awake does not run it a second time.
  c._awoken = true;
  Invoke(c, &Component::Awake, "Awake");
  // Awake may have destroyed the component, switched it off, deactivated the owner or already led
  // to its enabling, so each condition is read afresh.
  if (self && c._enabled && !c._live && !c._destroying && owner._activeInHierarchy) EnableComponent(c);
}

// Brings the effective state in line with the object's own flag and its parent's state, then
// carries a change down the tree. An object with _activeSelf set under an inactive parent stays
// inactive, and an unchanged state ends the walk here.
void World::RefreshActive(GameObject& object) {
  const bool desired = object._activeSelf && !object._constructing && !object._destroying &&
                       (object._parent == nullptr || object._parent->_activeInHierarchy);
  if (desired == object._activeInHierarchy) return;
  object._activeInHierarchy = desired;
  const Handle<GameObject> self(object);
  // Callbacks may change the lists, so each level walks a snapshot. The snapshots are stacked in
  // one reused buffer (by index: nested refreshes may grow it), so pooled objects turn on and
  // off without allocating.
  const std::size_t base = _refreshScratch.size();
  const ScratchRelease release{_refreshScratch, base};
  for (const auto& c : object._components) _refreshScratch.push_back(RefreshEntry{Handle<Component>(c.get()), {}});
  // Fixed before any callback runs, since nested refreshes push behind it. With base 4 and three
  // components this level walks entries 4 to 6, whatever is stacked from 7 on.
  const std::size_t componentsEnd = _refreshScratch.size();
  for (std::size_t i = base; i < componentsEnd; ++i) {
    // A callback may have flipped the state again; the nested refresh has done the work.
    if (!self || object._activeInHierarchy != desired) break;
    // Copied out, because a nested refresh may grow the buffer and move its entries.
    const Handle<Component> handle = _refreshScratch[i].component;
    Component* c = handle.Get();
    if (c == nullptr || c->_gameObject != &object || c->_destroying) continue;
    if (desired) {
      if (!c->_awoken) {
        c->_awoken = true;
        Invoke(*c, &Component::Awake, "Awake");
        // If the state flipped during Awake, the check at the top of the loop ends the walk; if
        // just this component is gone, the next one follows.
        if (!self || !handle || object._activeInHierarchy != desired) continue;
      }
      if (c->_enabled && !c->_live && !c->_destroying) EnableComponent(*c);
    } else if (c->_live) {
      DisableComponent(*c);
    }
  }
  if (!self || object._children.empty()) return;
  const std::size_t childrenBegin = _refreshScratch.size();
  for (GameObject* child : object._children) _refreshScratch.push_back(RefreshEntry{{}, Handle<GameObject>(child)});
  const std::size_t childrenEnd = _refreshScratch.size();
  for (std::size_t i = childrenBegin; i < childrenEnd; ++i) {
    if (!self) return;
    GameObject* child = _refreshScratch[i].object.Get();
    // A callback may have moved the child elsewhere. No check of desired is needed, as each child
    // works out its state from the parent's current one.
    if (child != nullptr && child->_parent == &object) RefreshActive(*child);
  }
}

void World::EnableComponent(Component& c) {
  // Set before OnEnable, so a nested call sees the component as enabled and does not list it
  // twice.
  c._live = true;
  if ((c._callbacks & Component::UpdateBit) != 0) {
    c._updateIndex = static_cast<std::int32_t>(_updatePass.size());
    _updatePass.push_back(&c);
  }
  if ((c._callbacks & Component::FixedUpdateBit) != 0) {
    c._fixedIndex = static_cast<std::int32_t>(_fixedPass.size());
    _fixedPass.push_back(&c);
  }
  if ((c._callbacks & Component::LateUpdateBit) != 0) {
    c._lateIndex = static_cast<std::int32_t>(_latePass.size());
    _latePass.push_back(&c);
  }
  // One queue entry at most. A component disabled before its Start is skipped by RunStarts, which
  // clears _startQueued, so the next enabling queues it again.
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.emplace_back(&c);
  }
  Invoke(c, &Component::OnEnable, "OnEnable");
}

void World::Unlist(Component& c) {
  // Passes may be running: leave a hole that the end of the frame closes.
  const auto clear = [this](Pass& pass, std::int32_t& index) {
    if (index >= 0) {
      pass[static_cast<std::size_t>(index)] = nullptr;
      // -1 means not listed, so unlisting twice neither clears another component's entry nor
      // counts a second hole.
      index = -1;
      ++_passTombstones;
    }
  };
  clear(_updatePass, c._updateIndex);
  clear(_fixedPass, c._fixedIndex);
  clear(_latePass, c._lateIndex);
}

void World::DisableComponent(Component& c) {
  c._live = false;
  // Before OnDisable, so a running pass that has not reached the component yet finds a hole and
  // skips it.
  Unlist(c);
  ++c._disableCount;
  Invoke(c, &Component::OnDisable, "OnDisable");
  if (!_componentDisabled.Empty()) _componentDisabled.Emit(c);
}

void World::ComponentEnabledChanged(Component& c) {
  if (c._destroying || c._gameObject == nullptr) return;
  if (c._enabled) {
    // A component that has not had Awake is left alone here; AttachComponent or RefreshActive
    // enables it after that call.
    if (c._gameObject->_activeInHierarchy && c._awoken && !c._live) EnableComponent(c);
  } else if (c._live) {
    DisableComponent(c);
  }
}

void World::CompactPasses() {
  // RunPass walks by index, so entries must not shift while a pass is running.
  if (_passTombstones == 0 || _passDepth > 0) return;
  // Slides entries forward in order and rewrites their indices: {A, null, C} becomes {A, C}, and
  // C's index goes from 2 to 1.
  const auto compact = [](Pass& pass, std::int32_t Component::*index) {
    std::size_t out = 0;
    for (Component* c : pass) {
      if (c == nullptr) continue;
      c->*index = static_cast<std::int32_t>(out);
      pass[out++] = c;
    }
    pass.resize(out);
  };
  compact(_updatePass, &Component::_updateIndex);
  compact(_fixedPass, &Component::_fixedIndex);
  compact(_latePass, &Component::_lateIndex);
  _passTombstones = 0;
}

// The flag decides which list holds a root, so it may change only while the root is in neither
// list, or Detach would search the wrong one.
ObjectList& World::RootsOf(const GameObject& root) { return root._kept ? _keptRoots : _sceneRoots; }

void World::Detach(GameObject& object) {
  if (object._parent != nullptr) {
    object._parent->MarkChanged();
    EraseValue(object._parent->_children, &object);
    object._parent = nullptr;
  } else {
    EraseValue(RootsOf(object), &object);
  }
}

void World::Reparent(GameObject& object, GameObject* parent, std::size_t index) {
  if (object._parent != parent) GameObject::StructureChanged();
  // Read while the old parent links still stand: a child taken out of a kept tree to become a root
  // stays kept.
  const bool kept = object.Root()._kept;
  Detach(object);
  ObjectList* list = nullptr;
  if (parent != nullptr) {
    object._parent = parent;
    object._kept = false;
    list = &parent->_children;
  } else {
    object._kept = kept;
    list = &RootsOf(object);
  }
  // The index counts after removal and is clamped to the end: in {A, B, C}, moving A to 2 gives
  // {B, C, A}, and so does 9.
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(std::min(index, list->size())), &object);
  object.MarkChanged();
}

void World::KeepAcrossLoads(GameObject& object) {
  GameObject& root = object.Root();
  if (&root != &object) {
    Log::Warning("KeepAcrossLoads: '" + object.Path() + "' is not a root; its root '" + root.Name() + "' is kept");
  }
  if (root._kept) return;
  EraseValue(_sceneRoots, &root);
  root._kept = true;
  _keptRoots.push_back(&root);
}

void World::QueueDestroy(WorldObject& target) {
  if (target.IsGameObject()) {
    auto* object = static_cast<GameObject*>(&target);
    if (object->_destroying || object->_destroyQueued) return;
    object->_destroyQueued = true;
  }
  // Slot and generation instead of a pointer: a target destroyed earlier, or a component queued
  // twice, no longer resolves and is skipped.
  _pendingDestroys.push_back(PendingDestroy{target.HandleSlot(), target.HandleGeneration()});
}

void World::ProcessDeferredDestroys() {
  // Index loop: OnDestroy may queue more destroys, which are carried out in this same pass.
  for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
    // A copy, since OnDestroy may queue more and make the vector reallocate.
    const PendingDestroy pending = _pendingDestroys[i];
    WorldObject* target = Resolve(pending.slot, pending.generation);
    if (target == nullptr) continue;
    if (target->IsGameObject()) {
      DestroyObjectNow(*static_cast<GameObject*>(target));
    } else {
      DestroyComponentNow(static_cast<Component&>(*target));
    }
  }
  _pendingDestroys.clear();
}

void World::DestroyObjectNow(GameObject& object) {
  if (object._destroying) return;
  GameObject::StructureChanged();
  Detail::ObjectVector<Handle<GameObject>> tree;
  CollectTree(object, tree);
  // Marked before any callback, so a nested destroy of an object in the tree returns at once and
  // RefreshActive cannot turn one back on.
  for (const Handle<GameObject>& h : tree) h->_destroying = true;
  // Disable the whole tree first (as a deactivation would), then OnDestroy, both top down.
  for (const Handle<GameObject>& h : tree) {
    GameObject* o = h.Get();
    if (o == nullptr) continue;
    o->_activeInHierarchy = false;
    const Detail::ObjectVector<Handle<Component>> components = Snapshot(o->_components);
    for (const auto& c : components) {
      if (c && c->_live) DisableComponent(*c);
    }
  }
  for (const Handle<GameObject>& h : tree) {
    GameObject* o = h.Get();
    if (o == nullptr) continue;
    const Detail::ObjectVector<Handle<Component>> components = Snapshot(o->_components);
    for (const auto& handle : components) {
      Component* c = handle.Get();
      // OnDestroy is paired with Awake, and _destroyCalled keeps it to one call even when
      // DestroyComponentNow also handles the component.
      if (c == nullptr || !c->_awoken || c->_destroyCalled) continue;
      c->_destroyCalled = true;
      Invoke(*c, &Component::OnDestroy, "OnDestroy");
    }
  }
  if (object.HandleGeneration() == 0) return;  // buried by a nested call
  Detach(object);
  Bury(object);
  if (_callbackDepth == 0) ReleaseGraveyard();
}

// Takes the tree out of the world without calling component callbacks: handles stop resolving, and
// ownership moves to the graveyard.
void World::Bury(GameObject& object) {
  // The tree as it is now: children made during the callbacks above go with it, unawoken.
  for (GameObject* child : object._children) {
    child->_parent = nullptr;
    child->_destroying = true;
    Bury(*child);
  }
  object._children.clear();
  object.ForgetLookups();
  for (const auto& c : object._components) {
    c->_destroying = true;
    if (c->_live) {
      c->_live = false;
      // The passes hold plain pointers, so an entry left behind would outlive the component.
      Unlist(*c);
    }
    Unregister(*c);
  }
  Unregister(object);
  // Read after the children are buried, because their removals may have moved this object to
  // another place.
  const std::size_t index = object._ownerIndex;
  std::unique_ptr<GameObject> owned = std::move(_objects[index]);
  // The last object fills the gap: removing index 1 of 4 moves index 3 to 1 and updates its
  // _ownerIndex. The last object itself needs no move.
  if (index + 1 != _objects.size()) {
    _objects[index] = std::move(_objects.back());
    _objects[index]->_ownerIndex = index;
  }
  _objects.pop_back();
  _deadObjects.push_back(std::move(owned));
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroying) return;
  // Set first: it stops a nested destroy and keeps ComponentEnabledChanged from enabling the
  // component again.
  c._destroying = true;
  if (c._gameObject != nullptr) {
    c._gameObject->ForgetLookups();
    c._gameObject->MarkChanged();
    GameObject::StructureChanged();
  }
  const Handle<Component> self(c);
  if (c._live) DisableComponent(c);
  if (!self) return;  // its object was destroyed from OnDisable and took it along
  if (c._awoken && !c._destroyCalled) {
    c._destroyCalled = true;
    Invoke(c, &Component::OnDestroy, "OnDestroy");
  }
  if (!self) return;
  if (c._live) {
    c._live = false;
    Unlist(c);
  }
  Unregister(c);
  auto& owned = c._gameObject->_components;
  const auto it = std::find_if(owned.begin(), owned.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != owned.end()) {
    // Parked instead of deleted, as one of its own callbacks may still be on the stack.
    _deadComponents.push_back(std::move(*it));
    owned.erase(it);
  }
  if (_callbackDepth == 0) ReleaseGraveyard();
}

void World::FinishConstruction(GameObject& root) {
  const auto clear = [](auto& self, GameObject& object) -> void {
    object._constructing = false;
    for (GameObject* child : object._children) self(self, *child);
  };
  // The whole tree is cleared before the refresh; a child still marked would stay inactive when
  // the walk reaches it.
  clear(clear, root);
  RefreshActive(root);
}

void World::ReleaseGraveyard() {
  // Destructors may destroy more; loop until nothing is left. The emptied lists go back to the
  // graveyard when nothing new arrived meanwhile, so a destroy does not allocate them again.
  while (!_deadComponents.empty() || !_deadObjects.empty()) {
    // Moved to locals, so destructors that destroy more add to the member lists and not to the
    // ones being emptied.
    std::vector<std::unique_ptr<Component>> components = std::move(_deadComponents);
    std::vector<std::unique_ptr<GameObject>> objects = std::move(_deadObjects);
    _deadComponents.clear();
    _deadObjects.clear();
    objects.clear();  // objects first, then lone components, as before
    components.clear();
    if (_deadComponents.empty()) _deadComponents.swap(components);
    if (_deadObjects.empty()) _deadObjects.swap(objects);
  }
}

void World::DestroyAllObjects(bool includeKept) {
  // Callbacks may create new roots during the unload, so the lists are read again each round, with
  // a limit of 8 against endless creation.
  for (int round = 0; round < 8; ++round) {
    // Handles, because destroying one root may destroy another from a callback.
    std::vector<Handle<GameObject>> roots(_sceneRoots.begin(), _sceneRoots.end());
    if (includeKept) roots.insert(roots.end(), _keptRoots.begin(), _keptRoots.end());
    if (roots.empty()) return;
    for (const Handle<GameObject>& root : roots) {
      if (GameObject* o = root.Get()) DestroyObjectNow(*o);
    }
  }
  Log::Error("objects kept being created while the scene was unloaded; the rest stay");
}

}  // namespace Engine
