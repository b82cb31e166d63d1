/*
 * Passes a focus gain reported by the app to the notification component found in the scene, which
 * then schedules its reminders again; losing focus does nothing.
 */
#include "sdk/ads/NotificationSender.h"

#include "platform/engine/GameObject.h"

namespace PlovexNS {

void NotificationSender::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) ReSendNotification();
}

void NotificationSender::ApplicationFocusChanged(bool hasFocus) {
  if (auto* sender = Engine::GameObject::FindObjectOfType<NotificationSender>()) sender->OnApplicationFocus(hasFocus);
}

}  // namespace PlovexNS
