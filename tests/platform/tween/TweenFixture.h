// A real world driven with exact frame times (a binary fraction below the largest scaled step,
// so clocks add up exactly), and helpers to watch values frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Engine {

inline constexpr float Step = 0.0625f;

class TweenTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> events;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(Step);
  }
  // Runs count frames and returns the value after each.
  std::vector<float> Watch(const float& value, int count) {
    std::vector<float> seen;
    for (int i = 0; i < count; ++i) {
      world.RunFrame(Step);
      seen.push_back(value);
    }
    return seen;
  }
  // Records "name@frame" (frames count from 1).
  std::function<void()> Note(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(Time::FrameCount() + 1)); };
  }
  static Tween Linear(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

}  // namespace Engine
