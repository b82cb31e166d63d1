/*
 * Keeps an on/off state, mirrors it onto the graphic and emits only when the state really changes.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  ShowState();
  if (notify) _onValueChanged.Emit(_isOn);
}

void Toggle::ShowState() {
  if (Graphic* check = graphic.Get()) check->SetEnabled(_isOn);
}

void Toggle::OnEnable() { ShowState(); }

std::uint32_t Toggle::HandledEvents() const { return Selectable::HandledEvents() | UIEvent::PointerClick; }

// Clicks end here even when not interactable; the remaining events go on to Selectable.
void Toggle::OnUIEvent(UIEvent event, PointerEventData& data) {
  if (event == UIEvent::PointerClick) {
    if (IsInteractable()) SetIsOn(!_isOn);
    return;
  }
  Selectable::OnUIEvent(event, data);
}

}  // namespace Engine
