// The callback info of one shown ad, made from the ad network's record of the unit at the moment
// of the callback: the serving network and the ad unit; no placement, no extra members.
// Immutable, so it may be read from any thread.
#pragma once

#include "platform/services/AdNetwork.h"
#include "sdk/ads/CallbackInfo.h"

#include <optional>

namespace PlovexNS {

class MediationCallback : public CallbackInfo {
 public:
  explicit MediationCallback(std::optional<Engine::Services::AdRecord> record) : _record(std::move(record)) {}

  std::string GetNetworkFirmId() const override { return _record ? _record->networkName : std::string(); }
  std::string GetNetworkPlacement() const override { return {}; }
  std::string GetAdSourceId() const override { return _record ? _record->adUnitId : std::string(); }
  InfoMap GetAdditionInfo() const override { return {}; }

 private:
  std::optional<Engine::Services::AdRecord> _record;
};

}  // namespace PlovexNS
