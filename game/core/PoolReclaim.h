// Gives a spawned pool object back to its pool after its lifetime (seconds of scaled game time),
// counted from the moment it was spawned (enabled). A despawned object is inactive, which drops
// the pending timer, so a reused copy never inherits an old deadline. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/routine/Timer.h"

#include <string>

class PoolReclaim {
 public:
  // Starts the countdown for host, despawning into poolName when it ends. host owns this
  // reclaim and poolName outlives it.
  void Schedule(Engine::Component& host, const std::string& poolName, float lifetime);
  // Despawns now (the host's object into the pool it was scheduled for).
  static void Despawn(Engine::Component& host, const std::string& poolName);

 private:
  Engine::Timer _timer;
  Engine::Component* _host = nullptr;
  const std::string* _poolName = nullptr;
  // False once the countdown ran out: that timer needs no cancelling (a cancel looks it up
  // among every live timer).
  bool _pending = false;
};
