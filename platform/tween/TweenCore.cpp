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

void TweenCore::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Error(std::string("tween callback threw: ") + error.what());
  } catch (...) {
    Log::Error("tween callback threw");
  }
}

std::int64_t TweenCore::LoopAt(double position, double* raw) const {
  const double duration = Duration();
  if (position >= FullDuration()) {
    *raw = 1.0;
    return std::max(0, loops - 1);
  }
  const double local = position - delay;
  auto loop = static_cast<std::int64_t>(std::floor(local / duration));
  *raw = std::clamp((local - static_cast<double>(loop) * duration) / duration, 0.0, 1.0);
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
  const double full = FullDuration();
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
    Fire(onStart);
    if (killed) return;
  }

  if (Duration() <= 0.0) {
    // Zero length: the end state, once.
    ApplyPhase(std::max(0, loops - 1), 1.0);
  } else {
    double raw = 0.0;
    const std::int64_t loop = LoopAt(next, &raw);
    {
      double previousRaw = 0.0;
      const std::int64_t previousLoop = previous >= delay ? LoopAt(previous, &previousRaw) : 0;
      const std::int64_t ends = std::min(loop - previousLoop, MaxLoopEndsPerStep);
      for (std::int64_t i = 0; i < ends; ++i) {
        const std::int64_t ending = loop - ends + i;
        ApplyPhase(ending, 1.0);
        Fire(onStepComplete);
        if (killed) return;
        if (loopType == LoopType::Restart) Reset();
      }
    }
    ApplyPhase(loop, raw);
  }
  if (killed) return;
  Fire(onUpdate);
  if (killed) return;
  if (next >= full && !completeFired) {
    completeFired = true;
    Fire(onStepComplete);
    if (killed) return;
    Fire(onComplete);
  } else if (next < full) {
    completeFired = false;
  }
}

}  // namespace Engine::Detail
