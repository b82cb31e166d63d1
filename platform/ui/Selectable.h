// The base of buttons, toggles and input fields: the interactable flag (also switched off by an
// enclosing non-interactable canvas group), selection, and the colour tint of its target graphic
// for the normal, pressed and disabled looks. Pressed means the pointer went down on it and is
// still over it. Tints multiply the graphic's own colour and are applied every frame. Main
// thread only.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIEventHandler.h"

namespace Engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public UIEventHandler {
 public:
  bool interactable = true;
  // The graphic that shows the state; the object's own graphic when not set.
  Handle<Graphic> targetGraphic;
  ColorBlock colors;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // Interactable, active and enabled, and not inside a non-interactable canvas group.
  bool IsInteractable() const;
  bool IsPressed() const { return _pointerDown && _pointerInside; }
  bool IsSelected() const;
  void Select();

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  Graphic* Target() const;

 private:
  bool _pointerDown = false;
  bool _pointerInside = false;
};

}  // namespace Engine
