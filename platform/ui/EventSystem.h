// The event-system component that UI trees carry (the form canvas root has one): the game's
// handle on the world's input module for raycasts, the selection and the pointer. Any number
// may exist; they all speak for the same per-world dispatch (InputModule.h). Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace Engine {

class EventSystem : public Component {
 public:
  // Pixels the pointer must move while pressed before a drag begins.
  float pixelDragThreshold = 10.f;

  // The first active one in the scene, or null.
  static EventSystem* Current();

  GameObject* CurrentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* object);
  bool IsPointerOverGameObject() const;
  // Pointer data whose position and press position are the pointer's current position.
  PointerEventData PointerAtCurrentPosition() const;
  // Every UI hit under the event's position over all canvases, top-most first (appended).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Engine
