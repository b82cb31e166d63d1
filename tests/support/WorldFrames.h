// Frame loops for tests that run a world against loopback services: fixed steps of scaled time,
// and a wait for a condition bounded by real time (a guard, never a timing check). Header only.
#pragma once

#include "platform/engine/World.h"

#include <chrono>
#include <thread>

namespace Testing {

inline void RunFrames(Engine::World& world, int count, float delta = 0.1f) {
  for (int i = 0; i < count; ++i) world.RunFrame(delta);
}

// Frames until done() holds; false when it still does not after 20 s of real time.
template <class Predicate>
bool RunFramesUntil(Engine::World& world, Predicate done, float delta = 0.1f) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.RunFrame(delta);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace Testing
