// The world owns every scene object, component and scene, the time, the per-world services and
// the frame loop. One world exists at a time (World::Current()); create it as a local or member
// and it cleans up everything when it goes out of scope. Main thread only. A second world while
// one exists, or World::Current() with none, throws std::logic_error (a programming error).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectMemory.h"
#include "platform/engine/Signal.h"
#include "platform/engine/TimeState.h"

namespace Engine {

class AssetProvider;
class Component;
class GameObject;
class SceneSource;
class SceneBuilder;

struct WorldSettings {
  float fixedDeltaTime = 0.02f;
  // No frame advances scaled time by more than this.
  float maximumDeltaTime = 0.1f;
  // RealtimeSinceStartup(): the steady clock since the world was made (true) or the sum of the
  // frame times handed to RunFrame (false: deterministic headless runs).
  bool wallClockRealtime = false;
};

// A loaded scene as seen from outside: an id unique within the world and the name it was
// loaded under (empty for the scene that exists before the first load).
struct Scene {
  int id = 0;
  std::string name;
};

class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent() noexcept { return _current; }

  // One frame with this real frame time in seconds (negative or non-finite counts as 0). The
  // caller picks the clock: measured wall time, or a fixed virtual step (see FrameClock.h).
  // Calling it from inside a frame is refused with a logged error.
  void RunFrame(float deltaSeconds);
  bool InFrame() const { return _inFrame; }
  // The phase running now (meaningful only while InFrame()).
  FramePhase Phase() const { return _phase; }

  // Runs callback in that phase of every frame until the connection is dropped; lower order
  // runs first. A hook may drop its own connection while it runs. Exceptions are logged.
  [[nodiscard]] Connection AddFrameHook(FramePhase phase, std::function<void()> callback, int order = 0);

  // The world's single instance of T, made on first use (from World& when T has such a
  // constructor, else default-made) and destroyed with the world, newest first, after every
  // scene object is gone.
  template <class T>
  T& Service();
  // The instance if it was made, else nullptr.
  template <class T>
  T* FindService() const;

  // Where asset references by logical path are resolved; none by default.
  void SetAssetProvider(std::shared_ptr<AssetProvider> provider) { _assets = std::move(provider); }
  AssetProvider* Assets() const { return _assets.get(); }
  // Where scenes are read by name; none by default (a load then fails with a logged error).
  void SetSceneSource(std::shared_ptr<SceneSource> source) { _sceneSource = std::move(source); }

  // Runs after every component's OnDisable (also the one before its destruction), e.g. for a
  // routine runner to stop the routines that component hosts. Exceptions are logged.
  [[nodiscard]] Connection OnComponentDisabled(std::function<void(Component&)> callback);

  // Single-mode load: requested now, carried out at the end of the frame (the next frame's
  // when no frame is running). A later request in the same frame replaces an earlier one.
  void LoadScene(std::string name);
  bool IsSceneLoadPending() const { return _pendingSceneLoad.has_value(); }
  const Scene& ActiveScene() const { return _activeScene; }
  // Runs after the new scene's Awake/OnEnable calls and before its first frame; not for a load
  // that failed. Exceptions are logged.
  [[nodiscard]] Connection OnSceneLoaded(std::function<void(const Scene&)> callback);

  // The loaded scene's roots, then the kept ones, in order.
  std::vector<GameObject*> RootObjects() const;
  // The same roots in the same order without a copy: visit(GameObject&) returns true to stop.
  // The visitor must not add, remove or reorder roots.
  template <class Visit>
  void ForEachRoot(Visit&& visit) const;
  std::size_t ObjectCount() const { return _objects.size(); }

  TimeState& Time() { return _time; }
  const TimeState& Time() const { return _time; }
  const WorldSettings& Settings() const { return _settings; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneBuilder;

  using Slot = Detail::HandleSlot;
  struct ServiceEntry {
    std::uint32_t id = 0;
    std::unique_ptr<void, void (*)(void*)> instance;
  };
  struct PendingDestroy {
    std::uint32_t slot = 0;
    std::uint64_t generation = 0;
  };
  using Pass = std::vector<Component*>;
  // One snapshot entry of RefreshActive: a component, or a child object.
  struct RefreshEntry {
    Handle<Component> component;
    Handle<GameObject> object;
  };
  // Cuts the scratch buffer back to where a refresh level began, on every way out.
  struct ScratchRelease {
    std::vector<RefreshEntry>& scratch;
    std::size_t size;
    ~ScratchRelease() { scratch.resize(size); }
  };

  // Slots.
  void Register(WorldObject& object);
  void Unregister(WorldObject& object);
  WorldObject* Resolve(std::uint32_t slot, std::uint64_t generation) const noexcept {
    if (generation == 0 || slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  void PublishSlots() noexcept { Detail::currentHandleTable = {_slots.data(), _slots.size()}; }

  // Objects and lifecycle.
  GameObject& NewObject(std::string name, GameObject* parent, bool constructing);
  void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
  void RefreshActive(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void ComponentEnabledChanged(Component& component);
  void DestroyObjectNow(GameObject& object);
  void Bury(GameObject& object);
  void Unlist(Component& component);
  void Detach(GameObject& object);
  void DestroyComponentNow(Component& component);
  void QueueDestroy(WorldObject& target);
  void KeepAcrossLoads(GameObject& object);
  void Reparent(GameObject& object, GameObject* parent, std::size_t index);
  Detail::ObjectVector<GameObject*>& RootsOf(const GameObject& root);
  void ReleaseGraveyard();
  void FinishConstruction(GameObject& root);

  // Frame.
  void AdvanceTime(float deltaSeconds);
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunPass(Pass& pass, void (Component::*callback)(), const char* name);
  void CompactPasses();
  void ProcessDeferredDestroys();
  void ProcessSceneLoad();
  void DestroyAllObjects(bool includeKept);
  void Invoke(Component& component, void (Component::*callback)(), const char* callbackName);
  void LogCallbackException(Component& component, const char* callbackName, const char* what);

  // Services are found by a small per-type id (one array read per lookup: UI code asks for its
  // services many times a frame), owned in the order they were made.
  template <class T>
  static std::uint32_t ServiceId() {
    static const std::uint32_t id = Detail::TypeIdOfType(typeid(T));
    return id;
  }
  void* FindServiceRaw(std::uint32_t id) const {
    return id < _serviceById.size() ? _serviceById[id] : nullptr;
  }
  void AddServiceRaw(std::uint32_t id, std::unique_ptr<void, void (*)(void*)> instance);

  static inline World* _current = nullptr;

  WorldSettings _settings;
  TimeState _time;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::unique_ptr<GameObject>> _objects;
  Detail::ObjectVector<GameObject*> _sceneRoots;
  Detail::ObjectVector<GameObject*> _keptRoots;
  std::vector<std::unique_ptr<GameObject>> _deadObjects;
  std::vector<std::unique_ptr<Component>> _deadComponents;
  std::vector<PendingDestroy> _pendingDestroys;
  std::vector<Handle<Component>> _startQueue;
  std::vector<RefreshEntry> _refreshScratch;
  Pass _updatePass;
  Pass _fixedPass;
  Pass _latePass;
  std::size_t _passTombstones = 0;
  int _callbackDepth = 0;
  int _passDepth = 0;
  bool _inFrame = false;
  bool _shuttingDown = false;
  FramePhase _phase = FramePhase::Input;
  Signal<> _hooks[FramePhaseCount];
  Signal<Component&> _componentDisabled;
  Signal<const Scene&> _sceneLoaded;
  std::shared_ptr<AssetProvider> _assets;
  std::shared_ptr<SceneSource> _sceneSource;
  Scene _activeScene;
  int _nextSceneId = 1;
  std::optional<std::string> _pendingSceneLoad;
  std::vector<ServiceEntry> _services;
  std::vector<void*> _serviceById;
};

template <class T>
T& World::Service() {
  if (void* found = FindServiceRaw(ServiceId<T>())) return *static_cast<T*>(found);
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, World&>) {
    made = std::make_unique<T>(*this);
  } else {
    made = std::make_unique<T>();
  }
  T& result = *made;
  AddServiceRaw(ServiceId<T>(),
                std::unique_ptr<void, void (*)(void*)>(made.release(), [](void* p) { delete static_cast<T*>(p); }));
  return result;
}

template <class T>
T* World::FindService() const {
  return static_cast<T*>(FindServiceRaw(ServiceId<T>()));
}

}  // namespace Engine
