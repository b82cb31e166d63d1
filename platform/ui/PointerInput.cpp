/*
 * Turns SDL mouse and finger events and scripted presses into one ordered queue of transitions in
 * screen pixels, then replays that queue into the state receivers read. Both sources pass through
 * Queue, which keeps downs and ups alternating. Nothing queued shows in the frame's state until
 * BeginFrame takes it over.
 */
#include "platform/ui/PointerInput.h"

#include <SDL.h>

#include "platform/engine/World.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISystem.h"

namespace Engine {

PointerInput& PointerInput::Current() {
  UISystem::Ensure();
  return World::Current().Service<PointerInput>();
}

// Each axis scales on its own, so a point keeps its fraction of the screen whatever the aspect
// ratio: x 540 of 1080 lands at 360 on a screen 720 wide.
Vector2 PointerInput::ReferenceToScreen(Vector2 reference) {
  const Vector2 screen = UIScreen::Size();
  return Vector2{reference.x / UIScreen::ReferenceWidth * screen.x, reference.y / UIScreen::ReferenceHeight * screen.y};
}

Vector2 PointerInput::ToScreen(float x, float y, PointerSpace space) const {
  return space == PointerSpace::Screen ? Vector2{x, y} : ReferenceToScreen(Vector2{x, y});
}

// _queuedDown follows the end of the queue, not the frame's _down, so press, release, press within
// one frame all survive. A repeated Down still delivers its position: Down, Down, Up is stored as
// Down, Move, Up.
void PointerInput::Queue(PointerTransitionKind kind, Vector2 screen, bool hovers) {
  // A second press without a release (or the reverse) would leave receivers out of step.
  if (kind == PointerTransitionKind::Down && _queuedDown) kind = PointerTransitionKind::Move;
  if (kind == PointerTransitionKind::Up && !_queuedDown) kind = PointerTransitionKind::Move;
  if (kind == PointerTransitionKind::Down) _queuedDown = true;
  if (kind == PointerTransitionKind::Up) _queuedDown = false;
  _queued.push_back(PointerTransition{kind, screen, hovers});
}

void PointerInput::PressAt(float x, float y, PointerSpace space) {
  Queue(PointerTransitionKind::Down, ToScreen(x, y, space));
}

void PointerInput::ReleaseAt(float x, float y, PointerSpace space) {
  Queue(PointerTransitionKind::Up, ToScreen(x, y, space));
}

void PointerInput::MoveTo(float x, float y, PointerSpace space) {
  Queue(PointerTransitionKind::Move, ToScreen(x, y, space));
}

Vector2 PointerInput::WindowToScreen(Vector2 window) const { return _windowMapping ? _windowMapping(window) : window; }

bool PointerInput::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      Queue(event.type == SDL_MOUSEBUTTONDOWN ? PointerTransitionKind::Down : PointerTransitionKind::Up,
            WindowToScreen(Vector2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)}), true);
      return true;
    case SDL_MOUSEMOTION:
      // While a finger is primary, mouse motion is dropped so it cannot pull the position away
      // from the finger.
      if (event.motion.which == SDL_TOUCH_MOUSEID || _primaryFinger >= 0) return false;
      Queue(PointerTransitionKind::Move,
            WindowToScreen(Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}), true);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        // A finger refused here stays ignored after the first one lifts, because its id never
        // became _primaryFinger; it has to go down again.
        if (_primaryFinger >= 0) return false;
        _primaryFinger = finger;
      } else if (finger != _primaryFinger) {
        return false;
      }
      // Scaled to window coordinates first, so fingers then take the same mapping as the mouse:
      // 0.5 across a window 800 wide is 400.
      const Vector2 window = _windowSize ? _windowSize() : UIScreen::Size();
      const Vector2 screen = WindowToScreen(Vector2{event.tfinger.x * window.x, event.tfinger.y * window.y});
      const PointerTransitionKind kind = event.type == SDL_FINGERDOWN ? PointerTransitionKind::Down
                                         : event.type == SDL_FINGERUP ? PointerTransitionKind::Up
                                                                      : PointerTransitionKind::Move;
      if (event.type == SDL_FINGERUP) _primaryFinger = -1;
      Queue(kind, screen);
      return true;
    }
    default:
      return false;
  }
}

void PointerInput::BeginFrame() {
  _frame.clear();
  // Leaves the queue empty and lets the two buffers trade places. _queuedDown is not reset: a
  // press held over several frames still needs its later Up to match.
  _frame.swap(_queued);
  _wentDown = false;
  _wentUp = false;
  // The last Down or Up decides _down, so a tap within one frame ends with _down false and both
  // went flags true. With nothing queued, _down and _position keep their earlier values.
  for (const auto& transition : _frame) {
    _position = transition.position;
    if (transition.kind == PointerTransitionKind::Down) _down = true, _wentDown = true;
    if (transition.kind == PointerTransitionKind::Up) _down = false, _wentUp = true;
  }
}

}  // namespace Engine
