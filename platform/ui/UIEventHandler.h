// Implemented by components that receive UI events (selectables, scroll areas, event triggers).
// HandledEvents() says which ones; the event system only calls OnUIEvent for those and only
// while the component is active and enabled. Handlers may destroy objects, change the
// hierarchy or start scene loads: the event system re-reads what it needs after every call.
#pragma once

#include <cstdint>

#include "platform/ui/EventData.h"

namespace Engine {

class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  virtual std::uint32_t HandledEvents() const = 0;
  virtual void OnUIEvent(UIEvent event, PointerEventData& data) = 0;
};

}  // namespace Engine
