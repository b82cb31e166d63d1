/*
 * Takes a snapshot of the app, device and network facts from the platform's device service.
 * Nothing is refreshed afterwards, so a later change of network needs a new object.
 */
#include "sdk/ads/StaticInfo.h"

#include "platform/engine/Random.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/PlovexBase.h"

namespace PlovexNS {

// The result of Device() is dereferenced at once, so a device service must be installed before
// this constructor runs.
StaticInfo::StaticInfo(std::optional<std::string> gameName, std::string attrid)
    : StaticInfo(std::move(gameName), std::move(attrid), *Engine::Services::PlatformServices::Device()) {}

StaticInfo::StaticInfo(std::optional<std::string> gameName, std::string attrid,
                       const Engine::Services::DeviceFacts& facts)
    : gameName(std::move(gameName)), attrid(std::move(attrid)) {
  const Engine::Services::DeviceFacts* device = &facts;
  pn = device->PackageName();
  // The device bridge may fail on a real device; each fact then stays empty.
  try {
    appVersion = device->AppVersion();
  } catch (const std::exception& e) {
    PlovexBase::Log("get appversion catch exception", e);
  }
  deviceid = device->DeviceId();
  try {
    idfa = device->AdvertisingId();
  } catch (const std::exception& e) {
    PlovexBase::Log("get idfa catch exception", e);
  }
  try {
    android_id = device->AndroidId();
  } catch (const std::exception& e) {
    PlovexBase::Log("get android id catch exception", e);
  }
  // Needs deviceid, so it must stay below that assignment. Device "d1" at second 1000 with a draw
  // of 42 gives "d1_1000_42"; the draw helps to tell apart sessions begun within the same second.
  sessionId = deviceid + "_" + std::to_string(PlovexBase::GetTimestamp()) + "_" +
              std::to_string(Engine::Random::Range(0, 100));
  model = device->Model();
  deviceName = device->DeviceName();
  systemVersion = device->SystemText();
  switch (device->NetworkReachability()) {
    case Engine::Services::Reachability::NotReachable: network = "none"; break;
    case Engine::Services::Reachability::LocalNetwork: network = "wifi"; break;
    case Engine::Services::Reachability::CarrierNetwork: network = "4g"; break;
  }
}

}  // namespace PlovexNS
