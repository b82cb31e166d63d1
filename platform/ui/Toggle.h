// An on/off selectable: a click flips isOn, shows its check graphic only while on, and emits
// OnValueChanged with the new state. Setting the state from code emits too (SetIsOn with
// notify false does not). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
 public:
  Handle<Graphic> graphic;  // the check mark

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on, bool notify = true);
  Signal<bool>& OnValueChanged() { return _onValueChanged; }

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void ShowState();

  bool _isOn = true;
  Signal<bool> _onValueChanged;
};

}  // namespace Engine
