/*
 * Connects UI events to callback fields. HandledEvents reports which callbacks are set, and
 * OnUIEvent finds the one for an event through CallbackFor and runs it. Both keep their own list
 * of events, so a new event must be added to each.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/GameObject.h"

namespace Engine {

EventTrigger& EventTrigger::Get(GameObject& object) {
  if (auto* trigger = object.GetComponent<EventTrigger>()) return *trigger;
  return object.AddComponent<EventTrigger>();
}

EventTrigger::Callback* EventTrigger::CallbackFor(UIEvent event) {
  switch (event) {
    case UIEvent::PointerClick: return &onClick;
    case UIEvent::PointerDown: return &onDown;
    case UIEvent::PointerUp: return &onUp;
    case UIEvent::PointerEnter: return &onEnter;
    case UIEvent::PointerExit: return &onExit;
    case UIEvent::Select: return &onSelect;
    case UIEvent::Deselect: return &onDeselect;
    case UIEvent::UpdateSelected: return &onUpdateSelect;
    case UIEvent::BeginDrag: return &onBeginDrag;
    case UIEvent::Drag: return &onDrag;
    case UIEvent::EndDrag: return &onEndDrag;
    // InitializePotentialDrag has no callback and ends here; OnUIEvent then does nothing.
    default: return nullptr;
  }
}

// The mask is built afresh on each call, so a callback set or cleared counts from the next call.
// With just onClick and onDrag set it is 16 | 128 = 144.
std::uint32_t EventTrigger::HandledEvents() const {
  std::uint32_t mask = 0;
  auto add = [&mask](const Callback& callback, UIEvent event) {
    if (callback) mask |= static_cast<std::uint32_t>(event);
  };
  add(onClick, UIEvent::PointerClick);
  add(onDown, UIEvent::PointerDown);
  add(onUp, UIEvent::PointerUp);
  add(onEnter, UIEvent::PointerEnter);
  add(onExit, UIEvent::PointerExit);
  add(onSelect, UIEvent::Select);
  add(onDeselect, UIEvent::Deselect);
  add(onUpdateSelect, UIEvent::UpdateSelected);
  add(onBeginDrag, UIEvent::BeginDrag);
  add(onDrag, UIEvent::Drag);
  add(onEndDrag, UIEvent::EndDrag);
  return mask;
}

void EventTrigger::OnUIEvent(UIEvent event, PointerEventData& data) {
  Callback* callback = CallbackFor(event);
  if (callback == nullptr || !*callback) return;
  // A copy, so the callback may replace or clear itself (or destroy this trigger) while it runs.
  const Callback run = *callback;
  // Nothing of this object may be touched after the call, as it may be gone by then.
  run(data);
}

}  // namespace Engine
