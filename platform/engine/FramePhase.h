// The phases of one frame, in the order World::RunFrame runs them.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

enum class FramePhase : std::uint8_t {
  Input,            // pointer and key input is turned into events
  FixedSteps,       // once per fixed step, after the components' FixedUpdate
  Update,           // after the components' Update
  Routines,         // timed routines resume
  TimersAndTweens,  // one-shot timers and tweens advance
  LateUpdate,       // after the components' LateUpdate
  Render,           // the frame is drawn
  EndOfFrame,       // after deferred destroys and a finished scene load (preferences commit)
};

inline constexpr std::size_t FramePhaseCount = 8;

std::string_view ToString(FramePhase phase);

}  // namespace Engine
