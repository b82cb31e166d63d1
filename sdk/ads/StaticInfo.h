// The device and app facts of the ads module, gathered once from the platform's device facts.
// The identifiers (deviceid, idfa, android_id, attrid, sessionId) go only into analytics records
// and requests; they are never written to the engine log outside the module's debug lines.
// A plain value.
#pragma once

#include <optional>
#include <string>

namespace Engine::Services {
class DeviceFacts;
}

namespace PlovexNS {

class StaticInfo {
 public:
  // From the installed device facts (Engine::Services::PlatformServices::Device()).
  StaticInfo(std::optional<std::string> gameName, std::string attrid);
  StaticInfo(std::optional<std::string> gameName, std::string attrid, const Engine::Services::DeviceFacts& device);

  std::optional<std::string> gameName;
  std::string pn;
  std::string appVersion;
  std::string deviceid;
  std::string platform = "android";
  std::string idfa;
  std::string uid;
  // deviceid + "_" + Unix seconds + "_" + a number from 0 to 99.
  std::string sessionId;
  std::string idfv;
  std::string android_id;
  std::string attrid;
  // Never filled, so analytics records leave it out.
  std::optional<std::string> band;
  std::string model;
  std::string deviceName;
  std::string systemVersion;
  // "none", "wifi" or "4g" at construction.
  std::string network;
};

}  // namespace PlovexNS
