// Starts, resumes and stops the routines of one world (World::Service<RoutineRunner>()). It
// resumes due routines in the Routines phase; a routine whose host component is destroyed or
// disabled (even if enabled again since) is stopped at once and never resumes: its frame is
// destroyed, so its locals' destructors run, and nothing is reported. A routine stopping itself
// or its host ends at its next suspension. Routines started during a pass first resume in the
// next frame's pass. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Signal.h"
#include "platform/routine/Routine.h"

namespace Engine {

class Component;
class World;

// A value naming one started routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : _id(id) {}
  bool IsRunning() const;
  void Stop() const;
  std::uint64_t Id() const { return _id; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  std::uint64_t _id = 0;
};

class RoutineRunner {
 public:
  static constexpr int HookOrder = 0;

  explicit RoutineRunner(World& world);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait. A host that is not active and enabled is
  // refused with a logged error (the routine is dropped) and the handle reads as not running.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component& host);
  bool IsRunning(RoutineHandle routine) const;
  std::size_t RunningCount() const;

 private:
  using State = Detail::RoutineState;

  void Pass();
  bool IsDue(State& state);
  void Resume(State& state);
  void End(State& state);
  void Compact();
  State* FindState(std::uint64_t id) const;

  World& _world;
  std::vector<std::unique_ptr<State>> _routines;
  int _depth = 0;  // > 0 while resuming or ending: _routines must not shrink
  Connection _hook;
  Connection _disabled;
};

RoutineHandle StartRoutine(Component& host, Routine routine);
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Component& host);

}  // namespace Engine
