/*
 * Tracks whether the pointer is down on an object and inside it, and shows that as a tint.
 * OnUIEvent sets the two flags, LateUpdate picks the tint from them and IsInteractable, and
 * OnDisable clears them.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputModule.h"

namespace Engine {

void Selectable::Awake() {
  if (targetGraphic.IsNull()) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

Graphic* Selectable::Target() const {
  if (Graphic* graphic = targetGraphic.Get()) return graphic;
  // A handle that is set but resolves to nothing gives nullptr, so the object's own graphic isn't
  // tinted in its place.
  return targetGraphic.IsNull() ? GetGameObject().GetComponent<Graphic>() : nullptr;
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Effective(GetGameObject()).interactable;
}

bool Selectable::IsSelected() const { return InputModule::Current().CurrentSelectedGameObject() == &GetGameObject(); }

void Selectable::Select() {
  if (IsInteractable()) InputModule::Current().SetSelectedGameObject(&GetGameObject());
}

std::uint32_t Selectable::HandledEvents() const {
  return UIEvent::PointerDown | UIEvent::PointerUp | UIEvent::PointerEnter | UIEvent::PointerExit | UIEvent::Select |
         UIEvent::Deselect;
}

void Selectable::OnUIEvent(UIEvent event, PointerEventData&) {
  switch (event) {
    case UIEvent::PointerDown:
      if (IsInteractable()) _pointerDown = true;
      break;
    case UIEvent::PointerUp:
      // Cleared even when not interactable, so a control switched off mid-press doesn't stay down.
      _pointerDown = false;
      break;
    case UIEvent::PointerEnter:
      _pointerInside = true;
      break;
    case UIEvent::PointerExit:
      _pointerInside = false;
      break;
    default:
      break;
  }
}

void Selectable::OnDisable() {
  _pointerDown = false;
  _pointerInside = false;
  // White leaves the graphic's colour as it is, since tints multiply it.
  if (Graphic* graphic = Target()) graphic->SetTint(Color::White());
}

void Selectable::LateUpdate() {
  Graphic* graphic = Target();
  if (graphic == nullptr) return;
  // Disabled wins over pressed. A press dragged outside shows normal, then pressed again on
  // return.
  const Color tint = !IsInteractable() ? colors.disabledColor
                     : IsPressed()     ? colors.pressedColor
                                       : colors.normalColor;
  graphic->SetTint(tint);
}

}  // namespace Engine
