// The analytics event names and the builders of the ad events: "ad_load", "ad_load_fail",
// "ad_show" and "ad_click" with the ad interface's mediation type, the unit and the ad kind.
// The builders may run on any thread (ad network callbacks).
#pragma once

#include "sdk/ads/CallbackInfo.h"
#include "sdk/ads/PlovexLogItem.h"

#include <cstdint>
#include <string>

namespace PlovexNS {

enum class PlovexAdType : std::int32_t { reward = 0, interstitial = 1, banner = 2 };
const char* ToString(PlovexAdType type);

class PlovexEvent {
 public:
  static constexpr const char* GAME_START = "game_start";
  static constexpr const char* ATTR_ON = "attr_on";
  static constexpr const char* HEARTBEAT = "heartbeat";
  static constexpr const char* AD_LOAD = "ad_load";
  static constexpr const char* AD_LOAD_FAIL = "ad_load_fail";
  static constexpr const char* AD_SHOW = "ad_show";
  static constexpr const char* AD_CLICK = "ad_click";

  static PlovexLogItem BuildAdLoad(PlovexAdType adtype, const std::string& unitId);
  static PlovexLogItem BuildAdLoadFail(PlovexAdType adtype, const std::string& unitId, const std::string& code,
                                       const std::string& message);
  // Without callback info (null) the callback-info parameters are left out.
  static PlovexLogItem BuildAdShow(PlovexAdType adtype, const std::string& unitId, const CallbackInfo* callbackInfo);
  static PlovexLogItem BuildAdClick(PlovexAdType adtype, const std::string& unitId, const CallbackInfo* callbackInfo);
};

}  // namespace PlovexNS
