// What the platform tells about the device and the app: package, app version, model, device
// name, system text, network reachability and the identifiers (device, advertising, Android,
// attribution install). The identifiers are private to the ads module's records and requests:
// callers must not write them to the log. Thread-safe once made.
#pragma once

#include <string>

namespace Engine::Services {

enum class Reachability { NotReachable, LocalNetwork, CarrierNetwork };

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;
  virtual std::string PackageName() const = 0;
  virtual std::string AppVersion() const = 0;
  virtual std::string Model() const = 0;
  virtual std::string DeviceName() const = 0;
  virtual std::string SystemText() const = 0;
  virtual Reachability NetworkReachability() const = 0;
  virtual std::string DeviceId() const = 0;
  virtual std::string AdvertisingId() const = 0;
  virtual std::string AndroidId() const = 0;
  virtual std::string AttributionInstallId() const = 0;
};

}  // namespace Engine::Services
