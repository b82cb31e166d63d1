/*
 * Tween factories for UI components. Each one passes Tween::To a handle to the component, a
 * getter, a setter, the end value and the duration, then returns the resulting tween; nothing is
 * stored here. The components come in by reference, so the caller must have a live one when it
 * makes the call.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Tween UITweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
  // Both axes are written together on a step, so this tween and a one-axis tween on the same rect
  // would compete for the shared axis.
  return Tween::To(Handle<RectTransform>(&rect), &RectTransform::AnchoredPosition,
                   [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween UITweens::AnchorPosX(RectTransform& rect, float end, float duration) {
  // The position getter returns both axes, so the lambda picks out x as the float to start from,
  // while the setter is the one-axis form.
  return Tween::To(Handle<RectTransform>(&rect), [](RectTransform& r) { return r.AnchoredPosition().x; },
                   &RectTransform::SetAnchoredPositionX, end, duration);
}

Tween UITweens::AnchorPosY(RectTransform& rect, float end, float duration) {
  // As for x: the start value is the y part of the anchored position.
  return Tween::To(Handle<RectTransform>(&rect), [](RectTransform& r) { return r.AnchoredPosition().y; },
                   &RectTransform::SetAnchoredPositionY, end, duration);
}

Tween UITweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
  return Tween::To(Handle<RectTransform>(&rect), &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tween UITweens::FillAmount(Image& image, float end, float duration) {
  return Tween::To(Handle<Image>(&image), &Image::FillAmount, &Image::SetFillAmount, end, duration);
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
  return Tween::To(Handle<Graphic>(&graphic), &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Tween::To(Handle<CanvasGroup>(&group), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween UITweens::ColorTo(Graphic& graphic, Color end, float duration) {
  return Tween::To(Handle<Graphic>(&graphic), &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

}  // namespace Engine
