// Where the ads module's analytics go: the log service's two base addresses ("analytics.host",
// "analytics.chn_host"; the track path is appended). An empty host means the embedding app
// starts the log-store stand-in on loopback and passes its address (see docs/ads.md), so a
// development run never sends analytics anywhere else. Plain values.
#pragma once

#include <string>

namespace Engine {
class Settings;
}

namespace PlovexNS {

struct PlovexSettings {
  static constexpr const char* TrackPath = "/logstores/sdklog/track";

  std::string host;
  std::string chnHost;
  // The attribution layer's name and version texts ("attribution.name", "attribution.version").
  std::string attrName;
  std::string attrVersion;

  std::string PostUrl() const { return Join(host); }
  std::string ChnPostUrl() const { return Join(chnHost.empty() ? host : chnHost); }

  static void Register(Engine::Settings& settings);
  static PlovexSettings FromSettings(const Engine::Settings& settings);
  // True for a plain "http://" host outside loopback: records would cross the network in clear.
  static bool IsInsecureRemote(const std::string& base);

 private:
  static std::string Join(std::string base);
};

}  // namespace PlovexNS
