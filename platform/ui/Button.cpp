/*
 * Turns a pointer click or a direct Press into one signal, emitted only while interactable;
 * Selectable handles every other event.
 */
#include "platform/ui/Button.h"

namespace Engine {

std::uint32_t Button::HandledEvents() const { return Selectable::HandledEvents() | UIEvent::PointerClick; }

void Button::Press() {
  if (IsInteractable()) _onClick.Emit();
}

void Button::OnUIEvent(UIEvent event, PointerEventData& data) {
  if (event == UIEvent::PointerClick) {
    Press();
    return;
  }
  Selectable::OnUIEvent(event, data);
}

}  // namespace Engine
