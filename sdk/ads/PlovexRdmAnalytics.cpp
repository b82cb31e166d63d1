/*
 * Copies the redeem module's event parameters, in order, into PlovexParams and passes them to
 * Plovex::Log.
 */
#include "sdk/ads/PlovexRdmAnalytics.h"

#include "sdk/ads/Plovex.h"

namespace PlovexNS {

void PlovexRdmAnalytics::Log(const std::string& eventName, const RdmNS::RdmLogParams& param) {
  PlovexParams params;
  params.reserve(param.size());
  for (const auto& [key, value] : param) params.emplace_back(key, value);
  Plovex::Log(eventName, params);
}

}  // namespace PlovexNS
