/*
 * Moves a content rectangle inside a viewport by drags, coasting and a spring back to the edges.
 * OnUIEvent places the content while a drag lasts; LateUpdate measures its speed meanwhile and
 * uses that speed after release. Both get the edges from ViewAndContent, in the viewport's local
 * space, and the correction from Offset, then move through SetContentPosition, which emits the
 * change signal. Drag does nothing until BeginDrag has recorded its start.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Maps an overshoot to a smaller one of the same sign that grows ever slower and stays below
// viewSize: 100 past the edge of a 200 view gives about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(overStretching);
}

// One step of a critically damped spring toward target, with the exponential decay approximated by
// a polynomial quotient. dt must be above 0 because of the division below; LateUpdate returns
// early otherwise.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step went past the target, so it stops there with zero velocity instead of
  // swinging back.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* rect = viewport.Get()) return rect;
  return GetGameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ViewAndContent(Bounds& view, Bounds& contentBounds) const {
  RectTransform* viewRect = Viewport();
  RectTransform* contentRect = content.Get();
  if (viewRect == nullptr || contentRect == nullptr) return false;
  const Rect v = viewRect->GetRect();
  view = Bounds{v.Min(), v.Max()};
  const auto toView = viewRect->LocalToWorld().Inverse();
  if (!toView) return false;
  const Matrix2D contentToView = *toView * contentRect->LocalToWorld();
  const Rect c = contentRect->GetRect();
  const Vector2 corners[4] = {c.Min(), c.Max(), Vector2{c.x, c.y + c.height}, Vector2{c.x + c.width, c.y}};
  contentBounds = Bounds{Vector2{1e30f, 1e30f}, Vector2{-1e30f, -1e30f}};
  for (const Vector2& corner : corners) {
    const Vector2 p = contentToView.Apply(corner);
    contentBounds.min = Vector2{std::min(contentBounds.min.x, p.x), std::min(contentBounds.min.y, p.y)};
    contentBounds.max = Vector2{std::max(contentBounds.max.x, p.x), std::max(contentBounds.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled the view around its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = (Axis(view.max, axis) - Axis(view.min, axis)) - (Axis(contentBounds.max, axis) - Axis(contentBounds.min, axis));
    // A view 400 high with content 100 high and pivot y 1 has 300 spare: all of it goes below, so
    // the top edge stays where it is.
    if (excess > 0.f) {
      const float pivot = Axis(contentRect->Pivot(), axis);
      SetAxis(contentBounds.min, axis, Axis(contentBounds.min, axis) - excess * pivot);
      SetAxis(contentBounds.max, axis, Axis(contentBounds.max, axis) + excess * (1.f - pivot));
    }
  }
  return true;
}

// Returns the shift that closes the gap left at a view edge after moving by delta, or 0 where
// there is none. With the view at 0 to 400 and content at 0 to 600, a delta of 50 gives -50.
Vector2 ScrollRect::Offset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float minP = Axis(contentBounds.min, axis) + Axis(delta, axis);
    const float maxP = Axis(contentBounds.max, axis) + Axis(delta, axis);
    if (minP > Axis(view.min, axis)) SetAxis(offset, axis, Axis(view.min, axis) - minP);
    else if (maxP < Axis(view.max, axis)) SetAxis(offset, axis, Axis(view.max, axis) - maxP);
  }
  return offset;
}

// A disabled axis keeps its current value, and a position that doesn't change emits nothing, so a
// resting area stays silent.
void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* contentRect = content.Get();
  if (contentRect == nullptr) return;
  const Vector2 current = contentRect->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  contentRect->SetAnchoredPosition(position);
  _onValueChanged.Emit(Vector2{HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

std::uint32_t ScrollRect::HandledEvents() const {
  return UIEvent::InitializePotentialDrag | UIEvent::BeginDrag | UIEvent::Drag | UIEvent::EndDrag;
}

void ScrollRect::OnUIEvent(UIEvent event, PointerEventData& data) {
  RectTransform* viewRect = Viewport();
  RectTransform* contentRect = content.Get();
  if (viewRect == nullptr || contentRect == nullptr) return;
  const Camera* camera = nullptr;
  if (const Canvas* canvas = Canvas::RootCanvasOf(GetGameObject())) camera = canvas->RenderCamera();
  switch (event) {
    case UIEvent::InitializePotentialDrag:
      _velocity = Vector2{};
      break;
    case UIEvent::BeginDrag:
      // From the press point, so the content stays under the finger past the drag threshold.
      if (!viewRect->ScreenPointToLocalPoint(data.pressPosition, camera, _pointerStart)) return;
      _contentStart = contentRect->AnchoredPosition();
      // Set only after the press point was converted; otherwise the Drag events that follow are
      // ignored.
      _dragging = true;
      break;
    case UIEvent::Drag: {
      if (!_dragging) return;
      Vector2 local;
      if (!viewRect->ScreenPointToLocalPoint(data.position, camera, local)) return;
      // Measured from the drag's start and not from the last event, so the damping below isn't
      // applied on top of itself.
      Vector2 position = _contentStart + (local - _pointerStart);
      // Work out the overshoot at the target position, then clamp or damp it.
      const Vector2 current = contentRect->AnchoredPosition();
      Bounds view{}, bounds{};
      if (ViewAndContent(view, bounds)) {
        const Vector2 offset = Offset(view, bounds, position - current);
        if (movementType == MovementType::Clamped) {
          position += offset;
        } else if (movementType == MovementType::Elastic) {
          for (int axis = 0; axis < 2; ++axis) {
            const float o = Axis(offset, axis);
            if (o != 0.f) {
              const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
              // Adding o lands on the edge, and subtracting the damped part lets the content past
              // it again: an o of -100 in a 200 view gives about -57, leaving 43 of overshoot.
              SetAxis(position, axis, Axis(position, axis) + o - RubberDelta(o, viewSize));
            }
          }
        }
      }
      SetContentPosition(position);
      break;
    }
    case UIEvent::EndDrag:
      _dragging = false;
      break;
    default:
      break;
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* contentRect = content.Get();
  if (contentRect == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0.f) return;
  Bounds view{}, bounds{};
  if (!ViewAndContent(view, bounds)) return;
  const Vector2 position = contentRect->AnchoredPosition();
  if (!_dragging) {
    const Vector2 offset = Offset(view, bounds, Vector2{});
    Vector2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
      float velocity = Axis(_velocity, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.f) {
        SetAxis(next, axis, SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), velocity, elasticity, dt));
        if (std::fabs(velocity) < 1.f) velocity = 0.f;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second however many steps it takes.
        velocity *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity) < 1.f) velocity = 0.f;
        SetAxis(next, axis, Axis(position, axis) + velocity * dt);
      } else {
        velocity = 0.f;
      }
      SetAxis(_velocity, axis, velocity);
    }
    if (movementType == MovementType::Clamped) next += Offset(view, bounds, next - position);
    SetContentPosition(next);
  } else if (inertia) {
    const Vector2 measured = (position - _previousPosition) / dt;
    // Blends toward the measured speed, by 20% at a dt of 0.02, so one jerky frame before release
    // doesn't decide the coasting speed.
    _velocity = Vector2::Lerp(_velocity, measured, dt * 10.f);
  }
  // Recorded whether dragging or not, so the first frame of a drag has a fresh position to measure
  // from.
  _previousPosition = contentRect->AnchoredPosition();
}

float ScrollRect::NormalizedPosition(int axis) {
  Bounds view{}, bounds{};
  if (!ViewAndContent(view, bounds)) return 0.f;
  const float contentSize = Axis(bounds.max, axis) - Axis(bounds.min, axis);
  const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
  // There is no range to scroll through, so the result is 0 or 1 and the division below is
  // avoided.
  if (contentSize <= viewSize) return Axis(view.min, axis) > Axis(bounds.min, axis) ? 1.f : 0.f;
  // A view at 0 to 400 and content at -50 to 550 give 50 / 200 = 0.25.
  return (Axis(view.min, axis) - Axis(bounds.min, axis)) / (contentSize - viewSize);
}

// Inverse of NormalizedPosition: value 1 puts the content's minimum one scroll range below the
// view's, which lines up their upper edges. It sets the rectangle directly, so no signal is
// emitted and the axis flags aren't consulted.
void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* contentRect = content.Get();
  Bounds view{}, bounds{};
  if (contentRect == nullptr || !ViewAndContent(view, bounds)) return;
  const float contentSize = Axis(bounds.max, axis) - Axis(bounds.min, axis);
  const float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
  const float wantedMin = Axis(view.min, axis) - value * (contentSize - viewSize);
  Vector2 position = contentRect->AnchoredPosition();
  SetAxis(position, axis, Axis(position, axis) + wantedMin - Axis(bounds.min, axis));
  contentRect->SetAnchoredPosition(position);
  _velocity = Vector2{};
}

float ScrollRect::VerticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
float ScrollRect::HorizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

}  // namespace Engine
