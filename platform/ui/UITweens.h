// Tween shortcuts for UI properties: anchored position (both axes or one), size delta, an
// image's fill amount, a graphic's or canvas group's alpha, and a graphic's colour. Each tween
// is bound to the component (dropped once it is gone; Tween::KillTarget with the component's
// handle kills it) and starts from the current value. Seconds; main thread only.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
 public:
  static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
  static Tween AnchorPosX(RectTransform& rect, float end, float duration);
  static Tween AnchorPosY(RectTransform& rect, float end, float duration);
  static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
  static Tween FillAmount(Image& image, float end, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
};

}  // namespace Engine
