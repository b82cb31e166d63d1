// Forwards the UI events of its object to callbacks: the pointer-event receiver that the form
// framework's listener wraps. It only claims the events whose callback is set, so a trigger with
// just a click callback never takes drags from a scroll area around it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace Engine {

class EventTrigger : public Component, public UIEventHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;

  Callback onClick, onDown, onUp, onEnter, onExit, onSelect, onDeselect, onUpdateSelect;
  Callback onBeginDrag, onDrag, onEndDrag;

  // The trigger on the object, added if it has none.
  static EventTrigger& Get(GameObject& object);

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

 private:
  Callback* CallbackFor(UIEvent event);
};

}  // namespace Engine
