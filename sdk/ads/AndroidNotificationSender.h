// The local-notification sender: every notification requested in this process is kept in order
// and scheduled on the channel "channel_id" through the platform's notification service
// (Engine::Services::PlatformServices::Notifications()); regaining focus cancels everything and
// schedules the whole list again relative to the current local date, numbered from 1. Static
// state, one per process; main thread only.
#pragma once

#include "platform/services/LocalNotifications.h"
#include "sdk/ads/NotificationInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PlovexNS {

class AndroidNotificationSender {
 public:
  static constexpr const char* ChannelId = "channel_id";

  static void SendNotification(const std::string& title, const std::string& text, std::int32_t day,
                               std::int32_t hour, std::int32_t minute, std::int32_t second,
                               const std::optional<std::string>& smallIconId,
                               const std::optional<std::string>& largeIconId);
  static void Init();
  static void ResetNotificationChannel();
  static void ReSendNotification();

  // The local clock used for "today" (the device's by default; tests set a fixed one, empty
  // restores the device's).
  static void SetClock(std::function<Engine::Services::LocalDateTime()> now);
  // Today's date + day days, at the given time.
  static Engine::Services::LocalDateTime FireTime(const Engine::Services::LocalDateTime& now, const NotificationInfo& info);
  static const std::vector<NotificationInfo>& Requested();
  // Back to the state at process start, device clock included (a new run inside one process: tests).
  static void Reset();

 protected:
  static void Schedule(const NotificationInfo& info);
};

}  // namespace PlovexNS
