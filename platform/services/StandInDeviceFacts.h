// Device facts for a desktop or headless run: the texts come from settings ("device.package",
// "device.app_version", "device.model", "device.name", "device.system", "device.reachability" =
// wifi | 4g | none), the identifiers are generated once and kept in "device-ids.json" in the
// persistent data folder, so they stay the same across runs. A damaged ids file is kept aside as
// "device-ids.json.damaged" with a warning and new identifiers are made. Thread-safe.
#pragma once

#include "platform/services/DeviceFacts.h"

#include <atomic>
#include <filesystem>
#include <string>

namespace Engine {
class Settings;
}

namespace Engine::Services {

struct StandInDeviceOptions {
  std::string packageName = "dev.noteswipe.game";
  std::string appVersion = "1.0.0";
  std::string model = "desktop";
  std::string deviceName = "noteswipe-desktop";
  std::string systemText = "Linux desktop";
  Reachability reachability = Reachability::LocalNetwork;

  static void Register(Settings& settings);
  static StandInDeviceOptions FromSettings(const Settings& settings);
};

class StandInDeviceFacts : public DeviceFacts {
 public:
  static constexpr const char* IdsFileName = "device-ids.json";

  // Empty folder: the persistent data folder.
  explicit StandInDeviceFacts(StandInDeviceOptions options = {}, std::filesystem::path folder = {});

  std::string PackageName() const override { return _options.packageName; }
  std::string AppVersion() const override { return _options.appVersion; }
  std::string Model() const override { return _options.model; }
  std::string DeviceName() const override { return _options.deviceName; }
  std::string SystemText() const override { return _options.systemText; }
  Reachability NetworkReachability() const override { return _reachability.load(); }
  std::string DeviceId() const override { return _deviceId; }
  std::string AdvertisingId() const override { return _advertisingId; }
  std::string AndroidId() const override { return _androidId; }
  std::string AttributionInstallId() const override { return _attributionId; }

  // Tests and QA: go offline or back.
  void SetReachability(Reachability reachability) { _reachability = reachability; }

 private:
  void LoadOrCreateIds(const std::filesystem::path& file);

  StandInDeviceOptions _options;
  std::atomic<Reachability> _reachability;
  std::string _deviceId;
  std::string _advertisingId;
  std::string _androidId;
  std::string _attributionId;
};

}  // namespace Engine::Services
