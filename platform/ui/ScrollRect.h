// A scroll area: dragging moves its content inside the viewport (itself unless set) on the
// enabled axes. Movement past the content's edges is refused (Clamped), pulled back like a
// rubber band (Elastic, with elasticity seconds to return) or free (Unrestricted); with inertia
// the content keeps its release velocity, slowed by decelerationRate per second. Time is
// unscaled, so scrolling works while the game is paused. Clipping comes from a RectMask or Mask
// on the viewport. Normalised positions are 0 at the left/bottom and 1 at the right/top. Main
// thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "platform/ui/UIEventHandler.h"

namespace Engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public UIEventHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Vector2 Velocity() const { return _velocity; }
  void StopMovement() { _velocity = Vector2{}; }
  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  Signal<Vector2>& OnValueChanged() { return _onValueChanged; }

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

 protected:
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  RectTransform* Viewport() const;
  bool ViewAndContent(Bounds& view, Bounds& contentBounds) const;
  Vector2 Offset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(int axis, float value);

  bool _dragging = false;
  Vector2 _pointerStart{};
  Vector2 _contentStart{};
  Vector2 _velocity{};
  Vector2 _previousPosition{};
  Signal<Vector2> _onValueChanged;
};

}  // namespace Engine
