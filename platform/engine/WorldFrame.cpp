// The world's frame: time, phases, component passes, deferred destroys and scene loads.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

void World::RunFrame(float deltaSeconds) {
  if (_inFrame) {
    Log::Error("World::RunFrame called during a frame; ignored");
    return;
  }
  _inFrame = true;
  // Callbacks and hooks never throw out of the frame; this covers the engine's own failures
  // (out of memory) so the next frame is not refused forever.
  struct FrameEnd {
    World& world;
    ~FrameEnd() {
      world._inFrame = false;
      world._time.inFixedStep = false;
    }
  } frameEnd{*this};
  AdvanceTime(deltaSeconds);

  _phase = FramePhase::Input;
  RunHooks(FramePhase::Input);
  RunStarts();

  _phase = FramePhase::FixedSteps;
  const float frameDelta = _time.deltaTime;
  const double step = _time.fixedDeltaTime;
  _time.fixedAccumulator += frameDelta;
  // The tolerance keeps float frame times that sum to a whole number of steps from losing one.
  while (_time.fixedAccumulator + 1e-7 >= step) {
    _time.fixedAccumulator = std::max(0.0, _time.fixedAccumulator - step);
    _time.fixedTime += step;
    _time.inFixedStep = true;
    _time.deltaTime = _time.fixedDeltaTime;
    RunPass(_fixedPass, &Component::FixedUpdate, "FixedUpdate");
    RunHooks(FramePhase::FixedSteps);
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;
  }

  _phase = FramePhase::Update;
  RunPass(_updatePass, &Component::Update, "Update");
  RunHooks(FramePhase::Update);
  _phase = FramePhase::Routines;
  RunHooks(FramePhase::Routines);
  _phase = FramePhase::TimersAndTweens;
  RunHooks(FramePhase::TimersAndTweens);
  _phase = FramePhase::LateUpdate;
  RunPass(_latePass, &Component::LateUpdate, "LateUpdate");
  RunHooks(FramePhase::LateUpdate);
  _phase = FramePhase::Render;
  RunHooks(FramePhase::Render);

  _phase = FramePhase::EndOfFrame;
  ProcessDeferredDestroys();
  ProcessSceneLoad();
  RunHooks(FramePhase::EndOfFrame);
  CompactPasses();
  ReleaseGraveyard();
  ++_time.frameCount;
}

void World::AdvanceTime(float deltaSeconds) {
  const float raw = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  _time.unscaledDeltaTime = raw;
  _time.deltaTime = std::min(raw * _time.timeScale, _time.maximumDeltaTime);
  _time.time += _time.deltaTime;
  _time.unscaledTime += raw;
  _time.virtualRealtime += raw;
}

void World::RunHooks(FramePhase phase) {
  Signal<>& hooks = _hooks[static_cast<std::size_t>(phase)];
  if (!hooks.Empty()) hooks.Emit();
}

void World::RunStarts() {
  // Index loop: a Start may enable more components, which start in this same pass.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    const Handle<Component> handle = _startQueue[i];
    Component* c = handle.Get();
    if (c == nullptr) continue;
    c->_startQueued = false;
    if (!c->_live || c->_started) continue;
    c->_started = true;
    Invoke(*c, &Component::Start, "Start");
  }
  _startQueue.clear();
}

void World::RunPass(Pass& pass, void (Component::*callback)(), const char* name) {
  ++_passDepth;
  // Components enabled during the pass are appended and wait for the next frame (after Start).
  const std::size_t count = pass.size();
  ++_callbackDepth;
  // One try block around the whole loop, re-entered after an exception at the next component,
  // keeps the per-call cost to the call itself.
  std::size_t i = 0;
  Component* current = nullptr;  // stays readable even if it destroyed itself: memory goes at depth 0
  while (i < count) {
    try {
      for (; i < count; ++i) {
        current = pass[i];
        if (current != nullptr && current->_started) (current->*callback)();
      }
    } catch (const std::exception& e) {
      LogCallbackException(*current, name, e.what());
      ++i;
    } catch (...) {
      LogCallbackException(*current, name, "unknown exception");
      ++i;
    }
  }
  --_callbackDepth;
  --_passDepth;
}

void World::LoadScene(std::string name) {
  if (_shuttingDown) return;
  if (_pendingSceneLoad && *_pendingSceneLoad != name) {
    Log::Info("scene load '" + *_pendingSceneLoad + "' replaced by '" + name + "'");
  }
  _pendingSceneLoad = std::move(name);
}

void World::ProcessSceneLoad() {
  if (!_pendingSceneLoad) return;
  const std::string name = std::move(*_pendingSceneLoad);
  _pendingSceneLoad.reset();
  if (!_sceneSource) {
    Log::Error("scene '" + name + "' cannot be loaded: no scene source is set");
    return;
  }
  std::string error;
  std::optional<std::string> text;
  try {
    text = _sceneSource->Read(name, error);
  } catch (const std::exception& e) {
    error = std::string("the scene source failed: ") + e.what();
  }
  if (!text) {
    Log::Error("scene '" + name + "' cannot be loaded: " + error);
    return;
  }
  const std::optional<SceneData> data = SceneData::Parse(*text, error);
  if (!data) {
    Log::Error("scene '" + name + "' is not valid: " + error);
    return;
  }
  DestroyAllObjects(false);
  _activeScene = Scene{_nextSceneId++, name};
  SceneBuilder(*this, "scene", name).BuildScene(*data);
  _sceneLoaded.Emit(_activeScene);
}

Connection World::OnSceneLoaded(std::function<void(const Scene&)> callback) {
  return _sceneLoaded.Connect([callback = std::move(callback)](const Scene& scene) {
    try {
      callback(scene);
    } catch (const std::exception& e) {
      Log::Error("exception in a scene-loaded handler for '" + scene.name + "': " + e.what());
    } catch (...) {
      Log::Error("exception in a scene-loaded handler for '" + scene.name + "': unknown exception");
    }
  });
}

Connection World::OnComponentDisabled(std::function<void(Component&)> callback) {
  return _componentDisabled.Connect([callback = std::move(callback)](Component& component) {
    try {
      callback(component);
    } catch (const std::exception& e) {
      Log::Error(std::string("exception in a component-disabled handler: ") + e.what());
    } catch (...) {
      Log::Error("exception in a component-disabled handler: unknown exception");
    }
  });
}

}  // namespace Engine
