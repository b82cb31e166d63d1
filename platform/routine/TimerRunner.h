// The world's one-shot timers (World::Service<TimerRunner>()), fired in the TimersAndTweens
// phase before the tweens, those due in one frame in the order they were started. Timers added
// by a callback are first checked in the next frame. A timer bound to a host is dropped once the
// host is destroyed or disabled (even if enabled again); a frame visits only the timers that are
// due, so the callback of a dropped timer is released at its deadline or at the next sweep
// (every SweepPasses frames), whichever comes first. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/routine/Timer.h"

namespace Engine {

class World;

class TimerRunner {
 public:
  static constexpr int HookOrder = -100;

  explicit TimerRunner(World& world);

  std::uint64_t Add(double seconds, std::function<void()> onComplete, Timer::Clock clock, Handle<Component> host);
  void Cancel(std::uint64_t id);
  bool IsPending(std::uint64_t id) const;
  double Remaining(std::uint64_t id) const;
  std::size_t PendingCount() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    double deadline = 0.0;
    Timer::Clock clock = Timer::Clock::Scaled;
    std::function<void()> onComplete;
    Handle<Component> host;
    std::uint32_t hostDisableCount = 0;
    bool bound = false;
    bool done = false;
  };

  // When a timer falls due on its clock; the queues are min-heaps on (deadline, id).
  struct Due {
    double deadline = 0.0;
    std::uint64_t id = 0;
  };
  static constexpr int SweepPasses = 64;

  void Pass();
  void Sweep();
  double Now(Timer::Clock clock) const;
  // The entry of a timer id, done or not (entries are kept by rising id); null when gone.
  template <class Self>
  static auto* FindEntry(Self& self, std::uint64_t id) {
    const auto it = std::lower_bound(self._timers.begin(), self._timers.end(), id,
                                     [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
    return it != self._timers.end() && it->id == id ? &*it : nullptr;
  }
  const Entry* Find(std::uint64_t id) const;
  static bool HostGone(const Entry& entry);
  std::vector<Due>& QueueOf(Timer::Clock clock) { return clock == Timer::Clock::Scaled ? _scaled : _unscaled; }

  World& _world;
  std::vector<Entry> _timers;  // in start order, so by rising id
  std::vector<Due> _scaled;
  std::vector<Due> _unscaled;
  std::vector<std::uint64_t> _firing;  // this pass's due timers
  bool _inPass = false;
  bool _anyDone = false;  // some entries wait to be erased
  int _passesSinceSweep = 0;
  Connection _hook;
};

}  // namespace Engine
