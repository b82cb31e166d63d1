/*
 * Keeps each timer twice: the full entry in a list sorted by id, and a small deadline record in a
 * heap for its clock. A pass pops the due records, looks up their entries by id and runs the
 * callbacks. Cancelling only marks the entry, so a record may outlive its timer and is skipped
 * when popped. Marked entries are erased at the end of a pass, and a periodic sweep finds timers
 * whose host is gone and trims stale records.
 */
#include "platform/routine/TimerRunner.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

// Rising ids keep the entry list sorted for binary search and settle the order of timers due
// together. Starting at 1 leaves 0 to mean no timer.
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

namespace {

// std::push_heap and friends keep the largest first: order so the earliest deadline (then the
// first started) is on top.
bool LaterDue(const auto& p, const auto& q) { return p.deadline != q.deadline ? p.deadline > q.deadline : p.id > q.id; }

}  // namespace

std::uint64_t TimerRunner::Add(double seconds, std::function<void()> onComplete, Timer::Clock clock,
                               Handle<Component> host) {
  Entry entry;
  entry.id = nextTimerId.fetch_add(1);
  // A negative delay counts as 0: at clock 10.0, -2 gives a deadline of 10.0, which the next pass
  // to check the queue finds due.
  entry.deadline = Now(clock) + std::max(0.0, seconds);
  entry.clock = clock;
  entry.onComplete = std::move(onComplete);
  if (!host.IsNull()) {
    // Tells a timer without a host from one whose host no longer exists; only the latter is
    // dropped.
    entry.bound = true;
    entry.host = host;
    if (const Component* component = host.Get()) entry.hostDisableCount = component->DisableCount();
  }
  const std::uint64_t id = entry.id;
  std::vector<Due>& queue = QueueOf(clock);
  queue.push_back(Due{entry.deadline, id});
  std::push_heap(queue.begin(), queue.end(), [](const Due& p, const Due& q) { return LaterDue(p, q); });
  _timers.push_back(std::move(entry));
  return id;
}

void TimerRunner::Cancel(std::uint64_t id) {
  Entry* entry = FindEntry(*this, id);
  if (entry == nullptr || entry->done) return;
  // The record stays in its heap, since removing it from the middle would take a search; Pass
  // skips it later.
  entry->done = true;
  _anyDone = true;
  // Keep the callback alive while a pass may be running it.
  if (!_inPass) entry->onComplete = nullptr;
}

bool TimerRunner::HostGone(const Entry& entry) {
  if (!entry.bound) return false;
  const Component* host = entry.host.Get();
  return host == nullptr || !host->IsActiveAndEnabled() || host->DisableCount() != entry.hostDisableCount;
}

const TimerRunner::Entry* TimerRunner::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  const Entry* entry = FindEntry(*this, id);
  return entry != nullptr && !entry->done && !HostGone(*entry) ? entry : nullptr;
}

bool TimerRunner::IsPending(std::uint64_t id) const { return Find(id) != nullptr; }

double TimerRunner::Remaining(std::uint64_t id) const {
  const Entry* entry = Find(id);
  // Clamped because a timer can be past its deadline while it still waits for the pass.
  return entry != nullptr ? std::max(0.0, entry->deadline - Now(entry->clock)) : 0.0;
}

std::size_t TimerRunner::PendingCount() const {
  return static_cast<std::size_t>(std::count_if(_timers.begin(), _timers.end(),
                                                [](const Entry& entry) { return !entry.done && !HostGone(entry); }));
}

double TimerRunner::Now(Timer::Clock clock) const {
  const TimeState& time = _world.Time();
  return clock == Timer::Clock::Scaled ? time.time : time.unscaledTime;
}

void TimerRunner::Sweep() {
  _passesSinceSweep = 0;
  std::size_t live = 0;
  for (Entry& entry : _timers) {
    if (!entry.done && HostGone(entry)) {
      entry.done = true;
      // Makes the pass that called this sweep erase the entries at its end.
      _anyDone = true;
    }
    if (!entry.done) ++live;
  }
  // Cancelled timers leave their place in a queue until their deadline: rebuild the queues
  // when those outnumber the live ones, so starting and cancelling long timers cannot pile up.
  if (_scaled.size() + _unscaled.size() <= 2 * live + 16) return;
  // With 10 live timers the limit is 36 records, so 37 cause a rebuild; the fixed 16 spares small
  // queues.
  _scaled.clear();
  _unscaled.clear();
  for (const Entry& entry : _timers) {
    if (!entry.done) QueueOf(entry.clock).push_back(Due{entry.deadline, entry.id});
  }
  for (std::vector<Due>* queue : {&_scaled, &_unscaled}) {
    // Must use the same ordering as the pushes and pops, or the earliest deadline would not be on
    // top.
    std::make_heap(queue->begin(), queue->end(), [](const Due& p, const Due& q) { return LaterDue(p, q); });
  }
}

void TimerRunner::Pass() {
  if (++_passesSinceSweep >= SweepPasses) Sweep();
  // Everything due now, taken off the queues before any callback runs (timers they start wait
  // for the next frame), then fired in start order.
  _firing.clear();
  for (const Timer::Clock clock : {Timer::Clock::Scaled, Timer::Clock::Unscaled}) {
    std::vector<Due>& queue = QueueOf(clock);
    // At a clock of 10.4999995 a deadline of 10.5 already counts as reached.
    const double now = Now(clock) + TimerClockTolerance;
    while (!queue.empty() && !(now < queue.front().deadline)) {
      _firing.push_back(queue.front().id);
      std::pop_heap(queue.begin(), queue.end(), [](const Due& p, const Due& q) { return LaterDue(p, q); });
      queue.pop_back();
    }
  }
  // Sorting by id merges both clocks into start order: timer 5 fires before timer 7 even if 7 had
  // the earlier deadline.
  std::sort(_firing.begin(), _firing.end());
  _inPass = true;
  for (const std::uint64_t id : _firing) {
    // Looked up afresh for each id, because an earlier callback may have cancelled this timer or
    // moved the entries by adding one.
    Entry* entry = FindEntry(*this, id);
    if (entry == nullptr || entry->done) continue;
    // Set before the callback runs, so inside it the timer reads as not pending and cancelling it
    // does nothing.
    entry->done = true;
    _anyDone = true;
    if (HostGone(*entry)) continue;
    // Moved out: the callback may add timers, which can move the vector.
    const std::function<void()> callback = std::move(entry->onComplete);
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
  if (_anyDone) {
    _anyDone = false;
    // Erasing waits until the callbacks are through, and keeps the rest in rising id order, which
    // FindEntry relies on.
    std::erase_if(_timers, [](const Entry& entry) { return entry.done; });
  }
}

}  // namespace Engine
