#include "platform/routine/TimerRunner.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

std::atomic<std::uint64_t> nextTimerId{1};
constexpr double TimerClockTolerance = 1e-6;

TimerRunner* CurrentTimerRunner() {
  World* world = World::TryCurrent();
  return world != nullptr ? world->FindService<TimerRunner>() : nullptr;
}

}  // namespace

Timer Timer::Start(double seconds, std::function<void()> onComplete, Clock clock, Handle<Component> host) {
  return Timer(World::Current().Service<TimerRunner>().Add(seconds, std::move(onComplete), clock, host));
}

void Timer::Cancel() const {
  if (TimerRunner* runner = CurrentTimerRunner()) runner->Cancel(_id);
}

bool Timer::IsPending() const {
  const TimerRunner* runner = CurrentTimerRunner();
  return runner != nullptr && runner->IsPending(_id);
}

double Timer::Remaining() const {
  const TimerRunner* runner = CurrentTimerRunner();
  return runner != nullptr ? runner->Remaining(_id) : 0.0;
}

TimerRunner::TimerRunner(World& world)
    : _world(world), _hook(world.AddFrameHook(FramePhase::TimersAndTweens, [this] { Pass(); }, HookOrder)) {}

std::uint64_t TimerRunner::Add(double seconds, std::function<void()> onComplete, Timer::Clock clock,
                               Handle<Component> host) {
  Entry entry;
  entry.id = nextTimerId.fetch_add(1);
  entry.deadline = Now(clock) + std::max(0.0, seconds);
  entry.clock = clock;
  entry.onComplete = std::move(onComplete);
  if (!host.IsNull()) {
    entry.bound = true;
    entry.host = host;
    if (const Component* component = host.Get()) entry.hostDisableCount = component->DisableCount();
  }
  const std::uint64_t id = entry.id;
  _timers.push_back(std::move(entry));
  return id;
}

void TimerRunner::Cancel(std::uint64_t id) {
  for (auto& entry : _timers) {
    if (entry.id == id && !entry.done) {
      entry.done = true;
      // Keep the callback alive while a pass may be running it.
      if (!_inPass) entry.onComplete = nullptr;
    }
  }
}

const TimerRunner::Entry* TimerRunner::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  for (const auto& entry : _timers) {
    if (entry.id == id) return entry.done ? nullptr : &entry;
  }
  return nullptr;
}

bool TimerRunner::IsPending(std::uint64_t id) const { return Find(id) != nullptr; }

double TimerRunner::Remaining(std::uint64_t id) const {
  const Entry* entry = Find(id);
  return entry != nullptr ? std::max(0.0, entry->deadline - Now(entry->clock)) : 0.0;
}

std::size_t TimerRunner::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(_timers.begin(), _timers.end(), [](const Entry& entry) { return !entry.done; }));
}

double TimerRunner::Now(Timer::Clock clock) const {
  const TimeState& time = _world.Time();
  return clock == Timer::Clock::Scaled ? time.time : time.unscaledTime;
}

void TimerRunner::Pass() {
  _inPass = true;
  const std::size_t count = _timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_timers[i].done) continue;
    if (_timers[i].bound) {
      const Component* host = _timers[i].host.Get();
      if (host == nullptr || !host->IsActiveAndEnabled() || host->DisableCount() != _timers[i].hostDisableCount) {
        _timers[i].done = true;
        continue;
      }
    }
    if (Now(_timers[i].clock) + TimerClockTolerance < _timers[i].deadline) continue;
    _timers[i].done = true;
    // Moved out: the callback may add timers, which can move the vector.
    const std::function<void()> callback = std::move(_timers[i].onComplete);
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& error) {
      Log::Error(std::string("timer callback threw: ") + error.what());
    } catch (...) {
      Log::Error("timer callback threw");
    }
  }
  _inPass = false;
  std::erase_if(_timers, [](const Entry& entry) { return entry.done; });
}

}  // namespace Engine
