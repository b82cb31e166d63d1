// The operating system's local-notification service: cancel the app's notifications, register a
// channel, schedule a notification on a channel for a local date and time. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace Engine::Services {

// A wall-clock moment in local device time.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// "2026-03-11 08:15:00".
std::string ToString(const LocalDateTime& moment);

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = false;
  // Lock-screen visibility: -1 secret, 0 private, 1 public.
  int lockScreenVisibility = 1;
  friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct ScheduledNotification {
  std::string channelId;
  int number = 0;
  std::string title;
  std::string text;
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
  LocalDateTime fireTime;
  friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
};

}  // namespace Engine::Services
