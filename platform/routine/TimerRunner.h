// The world's one-shot timers (World::Service<TimerRunner>()), fired in the TimersAndTweens
// phase before the tweens. Timers added by a callback are first checked in the next frame.
// Main thread only.
#pragma once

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

  void Pass();
  double Now(Timer::Clock clock) const;
  const Entry* Find(std::uint64_t id) const;

  World& _world;
  std::vector<Entry> _timers;
  bool _inPass = false;
  Connection _hook;
};

}  // namespace Engine
