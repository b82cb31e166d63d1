/*
 * Supplies device texts, a network state and four identifiers. The texts pass from settings
 * through the options struct, while the constructor reads the identifiers from a JSON file or
 * generates them and tries to save them. The identifiers stand or fall together: if one is missing
 * or empty in the file, all four are made anew. After construction only the reachability can
 * change, and it alone is atomic.
 */
#include "platform/services/StandInDeviceFacts.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

namespace Engine::Services {
namespace {

// 128 random bits as 8-4-4-4-12 lower-case hex, version-4 form.
std::string RandomUuid(std::mt19937_64& random) {
  // Bits 12 to 15 are cleared and set to 4, the version digit, so the third group always reads
  // 4xxx.
  const std::uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;
  // The top two bits become binary 10, the UUID variant, so the fourth group starts with 8, 9, a
  // or b.
  const std::uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

std::string RandomHex16(std::mt19937_64& random) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
  return text;
}

// The order of the tests matters: indexing a const JSON object with a key it lacks is undefined,
// and reading a non-string as text throws.
bool IsNonEmptyText(const nlohmann::json& doc, const char* key) {
  return doc.contains(key) && doc[key].is_string() && !doc[key].get<std::string>().empty();
}

}  // namespace

void StandInDeviceOptions::Register(Settings& settings) {
  // The text defaults come from the struct's initializers, so both places agree; the literal
  // "wifi" below has to keep matching LocalNetwork by hand.
  const StandInDeviceOptions d;
  settings.Register("device.package", SettingType::Text, d.packageName, "device facts: the app's package identifier");
  settings.Register("device.app_version", SettingType::Text, d.appVersion, "device facts: the app's version");
  settings.Register("device.model", SettingType::Text, d.model, "device facts: the device model");
  settings.Register("device.name", SettingType::Text, d.deviceName, "device facts: the device name");
  settings.Register("device.system", SettingType::Text, d.systemText, "device facts: the operating system text");
  settings.Register("device.reachability", SettingType::Text, "wifi", "device facts: wifi, 4g or none");
}

StandInDeviceOptions StandInDeviceOptions::FromSettings(const Settings& settings) {
  StandInDeviceOptions options;
  options.packageName = settings.GetString("device.package", options.packageName);
  options.appVersion = settings.GetString("device.app_version", options.appVersion);
  options.model = settings.GetString("device.model", options.model);
  options.deviceName = settings.GetString("device.name", options.deviceName);
  options.systemText = settings.GetString("device.system", options.systemText);
  const std::string reach = settings.GetString("device.reachability", "wifi");
  if (reach == "none") {
    options.reachability = Reachability::NotReachable;
  } else if (reach == "4g") {
    options.reachability = Reachability::CarrierNetwork;
  } else {
    // Matching is exact, so "WiFi" also gets the warning before it ends up as the local network.
    if (reach != "wifi") Log::Warning("device.reachability: '" + reach + "' is not wifi, 4g or none; using wifi");
    options.reachability = Reachability::LocalNetwork;
  }
  return options;
}

// The atomic is set from the _options member because the parameter has already been moved from;
// this relies on _options being declared before _reachability.
StandInDeviceFacts::StandInDeviceFacts(StandInDeviceOptions options, std::filesystem::path folder)
    : _options(std::move(options)), _reachability(_options.reachability) {
  LoadOrCreateIds((folder.empty() ? DataFolders::Persistent() : folder) / IdsFileName);
}

void StandInDeviceFacts::LoadOrCreateIds(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    const auto read = AtomicFile::Read(file);
    // With exceptions turned off, malformed text parses to a discarded value. Like the null used
    // for a failed read, it is not an object, so both reach the damaged-file path.
    const auto doc = read ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
    if (doc.is_object() && IsNonEmptyText(doc, "deviceId") && IsNonEmptyText(doc, "advertisingId") &&
        IsNonEmptyText(doc, "androidId") && IsNonEmptyText(doc, "attributionId")) {
      _deviceId = doc["deviceId"];
      _advertisingId = doc["advertisingId"];
      _androidId = doc["androidId"];
      _attributionId = doc["attributionId"];
      return;
    }
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::filesystem::rename(file, aside, error);
    Log::Warning("device facts: " + file.string() + " does not read; kept as " + aside.string() +
                 ", making new identifiers");
  }
  std::mt19937_64 random(std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
  _deviceId = RandomUuid(random);
  _advertisingId = RandomUuid(random);
  _androidId = RandomHex16(random);
  // Remainder plus offset fixes the lengths: 1000000000000 to 9999999999999 is always 13 digits,
  // and the second part always has 19. Its maximum, 9999999999999999999, still fits in 64 unsigned
  // bits.
  _attributionId = std::to_string(random() % 9000000000000ull + 1000000000000ull) + "-" +
                   std::to_string(random() % 9000000000000000000ull + 1000000000000000000ull);
  const nlohmann::ordered_json doc = {{"deviceId", _deviceId},
                                      {"advertisingId", _advertisingId},
                                      {"androidId", _androidId},
                                      {"attributionId", _attributionId}};
  // A failed write is not fatal: the members are already set, so this object goes on with its
  // identifiers.
  if (const auto written = AtomicFile::Write(file, doc.dump(2) + "\n"); !written) {
    Log::Warning("device facts: cannot keep the identifiers in " + file.string() + " (" + written.error +
                 "); they last for this run only");
  }
}

}  // namespace Engine::Services
