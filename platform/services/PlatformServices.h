// The process's outside services, each behind its interface: ad network, attribution,
// local notifications, device facts and haptics. The app installs them at start-up
// (InstallStandIns from the settings, or real ones on a device); a service asked for before
// anything was installed is its stand-in with default options. Installing replaces the service
// for later callers; holders of the old shared pointer keep it alive. Thread-safe.
#pragma once

#include "platform/services/AdNetwork.h"
#include "platform/services/AttributionService.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/HapticsPulse.h"
#include "platform/services/LocalNotifications.h"

#include <filesystem>
#include <memory>

namespace Engine {
class Settings;
}

namespace Engine::Services {

class PlatformServices {
 public:
  // Every setting of the stand-ins ("ads.*", "attribution.*", "device.*").
  static void RegisterSettings(Settings& settings);
  // Stand-ins configured by the settings; files go to `folder` (empty: the persistent folder).
  static void InstallStandIns(const Settings& settings, const std::filesystem::path& folder = {});
  // Drops every installed service (the next request makes default stand-ins again).
  static void Clear();

  static std::shared_ptr<AdNetwork> Ads();
  static std::shared_ptr<AttributionService> Attribution();
  static std::shared_ptr<LocalNotifications> Notifications();
  static std::shared_ptr<DeviceFacts> Device();
  static std::shared_ptr<HapticsPulse> Haptics();

  static void Install(std::shared_ptr<AdNetwork> ads);
  static void Install(std::shared_ptr<AttributionService> attribution);
  static void Install(std::shared_ptr<LocalNotifications> notifications);
  static void Install(std::shared_ptr<DeviceFacts> device);
  static void Install(std::shared_ptr<HapticsPulse> haptics);
};

}  // namespace Engine::Services
