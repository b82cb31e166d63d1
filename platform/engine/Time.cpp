/*
 * Reads the clocks from the current world's TimeState, found again on each call, and gives a fixed
 * fallback when no world exists. SetTimeScale is the one writer here.
 */
#include "platform/engine/Time.h"

#include <cmath>
#include <string>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {
const TimeState* State() {
  const World* world = World::TryCurrent();
  return world != nullptr ? &world->Time() : nullptr;
}
}  // namespace

float Time::DeltaTime() { return State() ? State()->deltaTime : 0.0f; }
float Time::UnscaledDeltaTime() { return State() ? State()->unscaledDeltaTime : 0.0f; }
float Time::TimeScale() { return State() ? State()->timeScale : 1.0f; }

void Time::SetTimeScale(float scale) {
  World* world = World::TryCurrent();
  if (world == nullptr) {
    Log::Error("Time::SetTimeScale: no world exists; ignored");
    return;
  }
  // NaN compares false with everything, so the sign test alone would let it through; isfinite
  // stops it and infinity. Zero is accepted and pauses.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("Time::SetTimeScale: " + std::to_string(scale) + " is not a valid time scale; ignored");
    return;
  }
  world->Time().timeScale = scale;
}

double Time::ScaledTime() { return State() ? State()->time : 0.0; }
double Time::UnscaledTime() { return State() ? State()->unscaledTime : 0.0; }
double Time::FixedTime() { return State() ? State()->fixedTime : 0.0; }

double Time::RealtimeSinceStartup() {
  const TimeState* state = State();
  if (state == nullptr) return 0.0;
  // This value moves with the frames, not between two reads in one frame, unlike the steady clock
  // below.
  if (!state->wallClockRealtime) return state->virtualRealtime;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state->start).count();
}

std::uint64_t Time::FrameCount() { return State() ? State()->frameCount : 0; }
// The fallback is TimeState's default step rather than 0, so dividing by it stays defined.
float Time::FixedDeltaTime() { return State() ? State()->fixedDeltaTime : 0.02f; }
float Time::MaximumDeltaTime() { return State() ? State()->maximumDeltaTime : 0.1f; }
bool Time::InFixedStep() { return State() ? State()->inFixedStep : false; }

}  // namespace Engine
