// A clickable selectable: OnClick fires when the pointer is pressed and released on the same
// button while it is interactable, and not when the press turned into a drag of an enclosing
// scroll area. Connections from OnClick().Connect disconnect when dropped. Main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
 public:
  Signal<>& OnClick() { return _onClick; }
  // Clicks the button as a pointer click would (when interactable).
  void Press();

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

 private:
  Signal<> _onClick;
};

}  // namespace Engine
