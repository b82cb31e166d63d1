/*
 * Declares the analytics and attribution settings, reads them back into a plain value and derives
 * the track addresses from the configured bases. The key texts in Register and FromSettings have
 * to stay the same.
 */
#include "sdk/ads/PlovexSettings.h"

#include "platform/settings/Settings.h"
#include "sdk/ads/AttributionSdkHelper.h"

namespace PlovexNS {

void PlovexSettings::Register(Engine::Settings& settings) {
  settings.Register("analytics.host", Engine::SettingType::Text, "",
                    "the log service's primary base address; empty: the embedded log-store stand-in");
  settings.Register("analytics.chn_host", Engine::SettingType::Text, "",
                    "the log service's alternative base address; empty: as analytics.host");
  settings.Register("attribution.name", Engine::SettingType::Text, AttributionSdkHelper::DefaultName,
                    "the attribution layer's name in analytics");
  settings.Register("attribution.version", Engine::SettingType::Text, AttributionSdkHelper::DefaultVersion,
                    "the attribution layer's version label in analytics");
}

PlovexSettings PlovexSettings::FromSettings(const Engine::Settings& settings) {
  // The values follow the order of the struct's fields; all four are strings, so a swapped pair
  // would still compile.
  return PlovexSettings{settings.GetString("analytics.host"), settings.GetString("analytics.chn_host"),
                        settings.GetString("attribution.name", AttributionSdkHelper::DefaultName),
                        settings.GetString("attribution.version", AttributionSdkHelper::DefaultVersion)};
}

bool PlovexSettings::IsInsecureRemote(const std::string& base) {
  constexpr std::string_view scheme = "http://";
  if (base.rfind(scheme, 0) != 0) return false;
  const std::string rest = base.substr(scheme.size());
  for (const char* loopback : {"127.0.0.1", "localhost", "[::1]"}) {
    const std::string name = loopback;
    // The name must be followed by the end of the text, a port or a path: "localhost:8080" counts
    // as loopback, "localhostess" does not.
    if (rest.rfind(name, 0) == 0 && (rest.size() == name.size() || rest[name.size()] == ':' || rest[name.size()] == '/')) {
      return false;
    }
  }
  return true;
}

// Trailing slashes are dropped because TrackPath starts with one: "host//" becomes
// "host/logstores/sdklog/track". An empty base stays empty instead of turning into a bare path.
std::string PlovexSettings::Join(std::string base) {
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + TrackPath;
}

}  // namespace PlovexNS
