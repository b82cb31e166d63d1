// Receives the pointer and selection events of one scene object and forwards them to callbacks
// that take the object. Only the events whose callback is set are claimed, so an unset callback
// never takes an event from a receiver further up. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace Engine {
class GameObject;
}

namespace Qorvin::CommonUI {

using VoidDelegate = std::function<void(Engine::GameObject&)>;

class EventTriggerListener : public Engine::Component, public Engine::UIEventHandler {
 public:
  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;

  // The listener on go, added to it if it has none.
  static EventTriggerListener& Get(Engine::GameObject& go);

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(Engine::UIEvent event, Engine::PointerEventData& data) override;

 private:
  VoidDelegate* DelegateFor(Engine::UIEvent event);
};

}  // namespace Qorvin::CommonUI
