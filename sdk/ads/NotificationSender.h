// The component on the kept scene object "NotificationBehaviour" that hears the app's focus
// changes: gaining focus reschedules every requested notification. The engine has no focus event
// of its own, so the app calls ApplicationFocusChanged from its window or platform layer.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "sdk/ads/AndroidNotificationSender.h"

namespace PlovexNS {

class NotificationSender : public Engine::Component, public AndroidNotificationSender {
 public:
  static constexpr const char* ObjectName = "NotificationBehaviour";

  void OnApplicationFocus(bool hasFocus);
  // Forwards to the live NotificationSender, if there is one.
  static void ApplicationFocusChanged(bool hasFocus);
};

}  // namespace PlovexNS
