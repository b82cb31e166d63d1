// The main-thread dispatcher: a scene component that starts queued routines on the main thread
// in its Update, one drain per frame. Enqueue may be called from any thread; it fails with
// std::logic_error when no dispatcher component is alive. The first live dispatcher is the one
// in use; routines start hosted by it and stop with it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/routine/Routine.h"

#include <cstddef>
#include <functional>

namespace PlovexNS {

class MainThreadDispatcher : public Engine::Component {
 public:
  using RoutineFactory = std::function<Engine::Routine()>;

  // Queues a routine (made on the main thread when started).
  static void Enqueue(RoutineFactory factory);
  static bool Exists();
  // Routines queued and not started yet (any thread).
  static std::size_t Pending();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace PlovexNS
