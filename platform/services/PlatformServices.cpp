#include "platform/services/PlatformServices.h"

#include "platform/services/FileNotifications.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/services/StandInAttribution.h"
#include "platform/services/StandInDeviceFacts.h"

#include <mutex>

namespace Engine::Services {
namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<AdNetwork> ads;
  std::shared_ptr<AttributionService> attribution;
  std::shared_ptr<LocalNotifications> notifications;
  std::shared_ptr<DeviceFacts> device;
  std::shared_ptr<HapticsPulse> haptics;
};

// A function-local static is built on first use, and the language makes that thread-safe, so
// services can be asked for at any point of start-up.
Installed& State() {
  static Installed state;
  return state;
}

// The caller must hold the state mutex; otherwise two threads could both see an empty slot and
// build the service twice. The maker runs only when the slot is empty.
template <class T, class Make>
std::shared_ptr<T> GetOrMake(std::shared_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}

}  // namespace

void PlatformServices::RegisterSettings(Settings& settings) {
  StandInAdOptions::Register(settings);
  StandInAttributionOptions::Register(settings);
  StandInDeviceOptions::Register(settings);
}

void PlatformServices::InstallStandIns(const Settings& settings, const std::filesystem::path& folder) {
  // The services are built before the lock is taken, so their constructors do not block other
  // callers. The device comes first because attribution needs its install identifier.
  auto device = std::make_shared<StandInDeviceFacts>(StandInDeviceOptions::FromSettings(settings), folder);
  auto attribution =
      std::make_shared<StandInAttribution>(device->AttributionInstallId(), StandInAttributionOptions::FromSettings(settings));
  // An empty folder is passed on as an empty path, which lets FileNotifications choose its own
  // default location.
  auto notifications = std::make_shared<FileNotifications>(folder.empty() ? std::filesystem::path()
                                                                          : folder / FileNotifications::DefaultFileName);
  auto ads = std::make_shared<StandInAdNetwork>(StandInAdOptions::FromSettings(settings));
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  state.device = std::move(device);
  state.attribution = std::move(attribution);
  state.notifications = std::move(notifications);
  state.ads = std::move(ads);
  // An existing haptics object is kept, so a shake hook set earlier and the pulse count survive a
  // new installation.
  if (!state.haptics) state.haptics = std::make_shared<HapticsPulse>();
}

void PlatformServices::Clear() {
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  state.ads.reset();
  state.attribution.reset();
  state.notifications.reset();
  state.device.reset();
  state.haptics.reset();
}

std::shared_ptr<AdNetwork> PlatformServices::Ads() {
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  return GetOrMake(state.ads, [] { return std::make_shared<StandInAdNetwork>(); });
}

std::shared_ptr<DeviceFacts> PlatformServices::Device() {
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  return GetOrMake(state.device, [] { return std::make_shared<StandInDeviceFacts>(); });
}

std::shared_ptr<AttributionService> PlatformServices::Attribution() {
  // Fetched before locking, because Device() takes the same non-recursive mutex and would deadlock
  // inside it. The identifier is used only if the slot turns out to be empty.
  const std::string installId = Device()->AttributionInstallId();
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  return GetOrMake(state.attribution, [&] { return std::make_shared<StandInAttribution>(installId); });
}

std::shared_ptr<LocalNotifications> PlatformServices::Notifications() {
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  return GetOrMake(state.notifications, [] { return std::make_shared<FileNotifications>(); });
}

std::shared_ptr<HapticsPulse> PlatformServices::Haptics() {
  Installed& state = State();
  std::lock_guard lock(state.mutex);
  return GetOrMake(state.haptics, [] { return std::make_shared<HapticsPulse>(); });
}

void PlatformServices::Install(std::shared_ptr<AdNetwork> ads) {
  std::lock_guard lock(State().mutex);
  State().ads = std::move(ads);
}
void PlatformServices::Install(std::shared_ptr<AttributionService> attribution) {
  std::lock_guard lock(State().mutex);
  State().attribution = std::move(attribution);
}
void PlatformServices::Install(std::shared_ptr<LocalNotifications> notifications) {
  std::lock_guard lock(State().mutex);
  State().notifications = std::move(notifications);
}
void PlatformServices::Install(std::shared_ptr<DeviceFacts> device) {
  std::lock_guard lock(State().mutex);
  State().device = std::move(device);
}
void PlatformServices::Install(std::shared_ptr<HapticsPulse> haptics) {
  std::lock_guard lock(State().mutex);
  State().haptics = std::move(haptics);
}

}  // namespace Engine::Services
