// The primary pointer, one per world: presses, releases and moves gathered between frames from
// SDL mouse and touch events (window runs) or from the script API (headless runs), and made the
// frame's pointer state in the Input phase, before the event system dispatches. Every transition
// of the frame is kept in order, so a press and a release in the same frame are both seen.
// Positions are screen pixels, origin top left, y down. Main thread only.
//
// SDL reports a touch both as a finger event and as a synthesised mouse event; only finger
// events are taken for touches: mouse events whose device is SDL_TOUCH_MOUSEID are dropped, as
// are finger events synthesised from a mouse (SDL_MOUSE_TOUCHID). Only the first finger down is
// the primary pointer until it lifts; right and middle buttons are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

union SDL_Event;

namespace Engine {

enum class PointerSpace {
  Screen,     // screen pixels, origin top left
  Reference,  // the 1080 x 1920 reference canvas, origin top left, scaled to the screen
};

enum class PointerTransitionKind { Move, Down, Up };

struct PointerTransition {
  PointerTransitionKind kind = PointerTransitionKind::Move;
  Vector2 position{};
  // A mouse keeps hovering after its button is released; a finger (and a script tap) leaves.
  bool hovers = false;
};

class PointerInput {
 public:
  static PointerInput& Current();  // the current world's service

  // Window runs: feed every SDL event; returns true when it was a pointer event it took.
  bool HandleSdlEvent(const SDL_Event& event);
  // How window coordinates (SDL mouse events) become screen pixels, and the window's size in
  // those coordinates (fingers come normalised to it). Without them window coordinates are
  // screen pixels and the window is the UI screen. UISystem::AttachBackend sets both.
  void SetWindowMapping(std::function<Vector2(Vector2)> mapping) { _windowMapping = std::move(mapping); }
  void SetWindowSize(std::function<Vector2()> size) { _windowSize = std::move(size); }

  // Script runs: queue transitions for the next Input phase.
  void PressAt(float x, float y, PointerSpace space = PointerSpace::Screen);
  void ReleaseAt(float x, float y, PointerSpace space = PointerSpace::Screen);
  void MoveTo(float x, float y, PointerSpace space = PointerSpace::Screen);

  // Moves the queued transitions into this frame's state. Called by the Input frame hook.
  void BeginFrame();

  // The frame's state, valid from the Input phase on.
  bool IsDown() const { return _down; }
  bool WentDownThisFrame() const { return _wentDown; }
  bool WentUpThisFrame() const { return _wentUp; }
  Vector2 Position() const { return _position; }
  const std::vector<PointerTransition>& FrameTransitions() const { return _frame; }

  static Vector2 ReferenceToScreen(Vector2 reference);

 private:
  void Queue(PointerTransitionKind kind, Vector2 screen, bool hovers = false);
  Vector2 ToScreen(float x, float y, PointerSpace space) const;

  std::vector<PointerTransition> _queued;
  std::vector<PointerTransition> _frame;
  Vector2 WindowToScreen(Vector2 window) const;

  std::function<Vector2(Vector2)> _windowMapping;
  std::function<Vector2()> _windowSize;
  std::int64_t _primaryFinger = -1;
  bool _queuedDown = false;  // pointer state at the end of the queue
  bool _down = false;
  bool _wentDown = false;
  bool _wentUp = false;
  Vector2 _position{};
};

}  // namespace Engine
