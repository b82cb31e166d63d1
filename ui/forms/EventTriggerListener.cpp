/*
 * Connects the UI events of a scene object to optional callbacks stored on it. HandledEvents turns
 * the callbacks that are set into a bit mask, and OnUIEvent uses DelegateFor to find the callback
 * for an event and runs it with the object that carries this component.
 */
#include "ui/forms/EventTriggerListener.h"

#include "platform/engine/GameObject.h"

namespace Qorvin::CommonUI {

using Engine::UIEvent;

EventTriggerListener& EventTriggerListener::Get(Engine::GameObject& go) {
  if (auto* listener = go.GetComponent<EventTriggerListener>()) return *listener;
  return go.AddComponent<EventTriggerListener>();
}

VoidDelegate* EventTriggerListener::DelegateFor(UIEvent event) {
  switch (event) {
    case UIEvent::PointerClick: return &onClick;
    case UIEvent::PointerDown: return &onDown;
    case UIEvent::PointerEnter: return &onEnter;
    case UIEvent::PointerExit: return &onExit;
    case UIEvent::PointerUp: return &onUp;
    case UIEvent::Select: return &onSelect;
    case UIEvent::UpdateSelected: return &onUpdateSelect;
    default: return nullptr;
  }
}

// Worked out anew on each call, so setting or clearing a callback changes the next result. With
// only onClick and onExit set the mask is PointerClick | PointerExit; with none set it is 0.
std::uint32_t EventTriggerListener::HandledEvents() const {
  std::uint32_t mask = 0;
  auto add = [&mask](const VoidDelegate& callback, UIEvent event) {
    if (callback) mask |= static_cast<std::uint32_t>(event);
  };
  add(onClick, UIEvent::PointerClick);
  add(onDown, UIEvent::PointerDown);
  add(onEnter, UIEvent::PointerEnter);
  add(onExit, UIEvent::PointerExit);
  add(onUp, UIEvent::PointerUp);
  add(onSelect, UIEvent::Select);
  add(onUpdateSelect, UIEvent::UpdateSelected);
  return mask;
}

void EventTriggerListener::OnUIEvent(UIEvent event, Engine::PointerEventData& data) {
  (void)data;
  VoidDelegate* callback = DelegateFor(event);
  // Covers both an event that has no callback member and a member left empty, which would throw
  // std::bad_function_call when called.
  if (callback == nullptr || !*callback) return;
  // A copy, so the callback may replace itself or destroy this object while it runs.
  const VoidDelegate run = *callback;
  run(GetGameObject());
}

}  // namespace Qorvin::CommonUI
