// The local-notification stand-in: what is scheduled is kept in a JSON file (by default
// "notifications.json" in the persistent data folder), rewritten atomically after every change,
// and printed to the engine log; CancelAll really empties it. A file that does not read is kept
// aside as "<name>.damaged" with a warning and the list starts empty. Main thread only.
#pragma once

#include "platform/services/LocalNotifications.h"

#include <filesystem>
#include <vector>

namespace Engine::Services {

class FileNotifications : public LocalNotifications {
 public:
  static constexpr const char* DefaultFileName = "notifications.json";

  // Empty path: DefaultFileName in the persistent data folder.
  explicit FileNotifications(std::filesystem::path file = {});

  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const ScheduledNotification& notification) override;

  const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  const std::filesystem::path& File() const { return _file; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path _file;
  std::vector<NotificationChannel> _channels;
  std::vector<ScheduledNotification> _scheduled;
};

}  // namespace Engine::Services
