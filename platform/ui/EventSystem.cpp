/*
 * Passes selection, pointer and raycast calls to the current InputModule, so all event systems
 * share one state. The component's own setting, the drag threshold, is pushed to the module.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerInput.h"

namespace Engine {

EventSystem* EventSystem::Current() { return GameObject::FindObjectOfType<EventSystem>(); }

void EventSystem::Awake() { InputModule::Current(); }

// The threshold is copied here and nowhere else in this class, so a later change to
// pixelDragThreshold has no effect until the next enable.
void EventSystem::OnEnable() { InputModule::Current().dragThreshold = pixelDragThreshold; }

GameObject* EventSystem::CurrentSelectedGameObject() const { return InputModule::Current().CurrentSelectedGameObject(); }

void EventSystem::SetSelectedGameObject(GameObject* object) { InputModule::Current().SetSelectedGameObject(object); }

bool EventSystem::IsPointerOverGameObject() const { return InputModule::Current().IsPointerOverGameObject(); }

PointerEventData EventSystem::PointerAtCurrentPosition() const {
  PointerEventData data;
  data.position = data.pressPosition = PointerInput::Current().Position();
  return data;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  // Of the event data, the position alone is used.
  InputModule::Current().RaycastAll(data.position, results);
}

}  // namespace Engine
