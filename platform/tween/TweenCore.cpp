#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace Engine::Detail {

namespace {
// A step this long crossing more loop ends than this skips the rest of them: each ends its loop
// on the way, and a huge time step over tiny loops must not stall the frame.
constexpr std::int64_t MaxLoopEndsPerStep = 10000;
}  // namespace

void TweenCore::Fire(CallbackSlot slot) {
  if (!_callbacks || !((*_callbacks).*slot)) return;
  // Moved out while it runs, so that replacing it from inside does not destroy the running one;
  // moving a std::function never allocates.
  std::function<void()> running = std::move((*_callbacks).*slot);
  (*_callbacks).*slot = nullptr;
  Run(running);
  if (!((*_callbacks).*slot)) (*_callbacks).*slot = std::move(running);
}

void TweenCore::Run(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Error(std::string("tween callback threw: ") + error.what());
  } catch (...) {
    Log::Error("tween callback threw");
  }
}

std::int64_t TweenCore::LoopAt(double position, double duration, double full, double* raw) const {
  if (position >= full) {
    *raw = 1.0;
    return std::max(0, loops - 1);
  }
  // One division: this runs for every tween every frame.
  const double cycles = (position - delay) / duration;
  // Past the delay the cycles are positive, and truncating them is flooring without the library
  // call std::floor is on the base instruction set (a zero still goes through std::floor, which
  // keeps its sign).
  const double whole = cycles > 0.0 && cycles < 0x1p62 ? static_cast<double>(static_cast<std::int64_t>(cycles))
                                                        : std::floor(cycles);
  auto loop = static_cast<std::int64_t>(whole);
  *raw = std::clamp(cycles - whole, 0.0, 1.0);
  // Exactly on a loop's end shows that end (the end value), not the next loop's start.
  if (*raw == 0.0 && loop > 0) {
    --loop;
    *raw = 1.0;
  }
  return loop;
}

void TweenCore::ApplyPhase(std::int64_t loop, double raw) {
  double t = raw;
  if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
  // Linear stays in double so that sequence time lines land exactly on their entries' times.
  Apply(ease == Ease::Linear ? t : static_cast<double>(Evaluate(ease, static_cast<float>(t), overshoot)));
}

void TweenCore::Goto(double time) {
  if (killed) return;
  const double duration = Duration();
  const double full = loops < 0 ? std::numeric_limits<double>::infinity() : delay + loops * duration;
  const double next = time < 0.0 ? -1.0 : std::min(time, full);
  if (next == _position) return;
  const double previous = _position;
  _position = next;

  if (next < delay || next < 0.0) {
    if (startFired && previous >= delay) Reset();
    completeFired = false;
    return;
  }
  if (!startFired) {
    startFired = true;
    Begin();
    Fire(&Callbacks::start);
    if (killed) return;
  }

  if (duration <= 0.0) {
    // Zero length: the end state, once.
    ApplyPhase(std::max(0, loops - 1), 1.0);
  } else {
    double raw = 0.0;
    const std::int64_t loop = LoopAt(next, duration, full, &raw);
    const std::int64_t previousLoop = previous >= delay ? _loop : 0;
    _loop = loop;
    const std::int64_t ends = std::min(loop - previousLoop, MaxLoopEndsPerStep);
    for (std::int64_t i = 0; i < ends; ++i) {
      ApplyPhase(loop - ends + i, 1.0);
      Fire(&Callbacks::stepComplete);
      if (killed) return;
      if (loopType == LoopType::Restart) Reset();
    }
    ApplyPhase(loop, raw);
  }
  if (killed) return;
  Fire(&Callbacks::update);
  if (killed) return;
  if (next >= full && !completeFired) {
    completeFired = true;
    Fire(&Callbacks::stepComplete);
    if (killed) return;
    Fire(&Callbacks::complete);
  } else if (next < full) {
    completeFired = false;
  }
}

}  // namespace Engine::Detail
