/*
 * Sets up and tears down the world and keeps its handle slots, frame hooks and services. Register
 * ties an object to a slot and a generation, and a handle resolves only while both match, which
 * lets freed slots be reused. Services are held twice: owned in creation order and indexed by id
 * for lookup.
 */
#include "platform/engine/World.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {
// Process-wide so that a handle from an earlier world never matches an object of a later one.
std::uint64_t nextGeneration = 0;
}  // namespace

World::World(WorldSettings settings) : _settings(settings) {
  // Throws before _current is touched; a constructor that throws runs no destructor, so the
  // existing world stays current.
  if (_current != nullptr) throw std::logic_error("a World already exists; only one may exist at a time");
  _current = this;
  PublishSlots();
  _time.fixedDeltaTime = settings.fixedDeltaTime > 0.0f ? settings.fixedDeltaTime : 0.02f;
  _time.maximumDeltaTime = settings.maximumDeltaTime > 0.0f ? settings.maximumDeltaTime : 0.1f;
  _time.wallClockRealtime = settings.wallClockRealtime;
  _time.start = std::chrono::steady_clock::now();
  _activeScene = Scene{_nextSceneId++, ""};
}

World::~World() {
  _shuttingDown = true;
  _pendingSceneLoad.reset();
  // Objects, kept ones included, go while the services and _current still exist, so code run by
  // their destruction can still reach both.
  DestroyAllObjects(true);
  ReleaseGraveyard();
  while (!_services.empty()) {
    // Pop first so a service's destructor that looks up services does not see itself.
    ServiceEntry entry = std::move(_services.back());
    // The entry dies at the end of each pass, when older services are still in place for its
    // destructor to use.
    _services.pop_back();
    _serviceById[entry.id] = nullptr;
  }
  _current = nullptr;
  Detail::currentHandleTable = {};
}

World& World::Current() {
  if (_current == nullptr) throw std::logic_error("no World exists");
  return *_current;
}

void World::Register(WorldObject& object) {
  std::uint32_t slot = 0;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
    // Growing may move the array and changes its size, so the published pointer and count must be
    // renewed; reusing a slot does neither.
    PublishSlots();
  }
  // Incremented first, so 0 stays free to mean unregistered. If slot 3 held generation 7 and is
  // reused with 8, an old handle (3, 7) no longer matches.
  const std::uint64_t generation = ++nextGeneration;
  _slots[slot] = Slot{&object, generation};
  object._slot = slot;
  object._generation = generation;
}

void World::Unregister(WorldObject& object) {
  if (object._generation == 0 || object._slot >= _slots.size()) return;
  Slot& s = _slots[object._slot];
  if (s.generation != object._generation) return;
  s = Slot{};
  _freeSlots.push_back(object._slot);
  // Makes a second call return at the first check, so the slot cannot enter the free list twice.
  object._generation = 0;
}

Connection World::AddFrameHook(FramePhase phase, std::function<void()> callback, int order) {
  const auto index = static_cast<std::size_t>(phase);
  if (index >= FramePhaseCount || !callback) {
    Log::Error("World::AddFrameHook: bad phase or empty callback; ignored");
    return {};
  }
  // Signal lets exceptions reach the emitter, which would skip the phase's remaining hooks, so
  // each callback is wrapped to log its own.
  return _hooks[index].Connect(
      [phase, callback = std::move(callback)] {
        try {
          callback();
        } catch (const std::exception& e) {
          Log::Error("exception in a " + std::string(ToString(phase)) + " frame hook: " + e.what());
        } catch (...) {
          Log::Error("exception in a " + std::string(ToString(phase)) + " frame hook: unknown exception");
        }
      },
      order);
}

void World::AddServiceRaw(std::uint32_t id, std::unique_ptr<void, void (*)(void*)> instance) {
  // Ids index the table directly: with size 2, id 5 grows it to 6 and leaves the gaps null, which
  // lookup reads as not made.
  if (_serviceById.size() <= id) _serviceById.resize(id + 1, nullptr);
  _serviceById[id] = instance.get();
  _services.push_back(ServiceEntry{id, std::move(instance)});
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(_sceneRoots.size() + _keptRoots.size());
  for (GameObject* root : _sceneRoots) {
    // Objects already being destroyed are left out, so the result can be shorter than the space
    // reserved.
    if (!root->_destroying) roots.push_back(root);
  }
  for (GameObject* root : _keptRoots) {
    if (!root->_destroying) roots.push_back(root);
  }
  return roots;
}

std::string_view ToString(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::FixedSteps: return "FixedSteps";
    case FramePhase::Update: return "Update";
    case FramePhase::Routines: return "Routines";
    case FramePhase::TimersAndTweens: return "TimersAndTweens";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Render: return "Render";
    case FramePhase::EndOfFrame: return "EndOfFrame";
  }
  return "Unknown";
}

}  // namespace Engine
