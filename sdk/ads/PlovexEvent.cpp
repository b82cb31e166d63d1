/*
 * Builds the log records for ad loads, load failures, shows and clicks. The two load builders list
 * their parameters directly, while show and click share BuildWithInfo, which puts the callback
 * details ahead of the common parameters. The mediation type is asked of the PlovexAd instance on
 * every build, and the PlovexLogItem constructor takes the timestamp and index, so a record
 * reflects the moment it is built.
 */
#include "sdk/ads/PlovexEvent.h"

#include "sdk/ads/PlovexAd.h"

namespace PlovexNS {
namespace {

PlovexLogItem BuildWithInfo(const char* event, PlovexAdType adtype, const std::string& unitId,
                            const CallbackInfo* callbackInfo) {
  PlovexParams params;
  if (callbackInfo != nullptr) {
    // The additional entries go in first because a record keeps the last value given for a
    // repeated key: an additional "unitId" entry is overridden by the unitId argument appended
    // below.
    for (auto& [key, value] : callbackInfo->GetAdditionInfo()) params.emplace_back(key, value);
    params.emplace_back("network_firm_id", callbackInfo->GetNetworkFirmId());
    params.emplace_back("adsource_id", callbackInfo->GetAdSourceId());
    params.emplace_back("network_placement_id", callbackInfo->GetNetworkPlacement());
  }
  params.emplace_back("mediationType", PlovexAd::instance().GetMediationType());
  params.emplace_back("unitId", unitId);
  params.emplace_back("adtype", ToString(adtype));
  return PlovexLogItem(event, params);
}

}  // namespace

const char* ToString(PlovexAdType type) {
  switch (type) {
    case PlovexAdType::reward: return "reward";
    case PlovexAdType::interstitial: return "interstitial";
    case PlovexAdType::banner: return "banner";
  }
  // Reached only by a value outside the enumerators, such as 3 cast to PlovexAdType, which is then
  // reported as "reward".
  return "reward";
}

PlovexLogItem PlovexEvent::BuildAdLoad(PlovexAdType adtype, const std::string& unitId) {
  return PlovexLogItem(AD_LOAD, PlovexParams{{"mediationType", PlovexAd::instance().GetMediationType()},
                                             {"unitId", unitId},
                                             {"adtype", ToString(adtype)}});
}

PlovexLogItem PlovexEvent::BuildAdLoadFail(PlovexAdType adtype, const std::string& unitId, const std::string& code,
                                           const std::string& message) {
  return PlovexLogItem(AD_LOAD_FAIL, PlovexParams{{"mediationType", PlovexAd::instance().GetMediationType()},
                                                  {"unitId", unitId},
                                                  {"adtype", ToString(adtype)},
                                                  {"code", code},
                                                  {"message", message}});
}

PlovexLogItem PlovexEvent::BuildAdShow(PlovexAdType adtype, const std::string& unitId, const CallbackInfo* callbackInfo) {
  return BuildWithInfo(AD_SHOW, adtype, unitId, callbackInfo);
}

PlovexLogItem PlovexEvent::BuildAdClick(PlovexAdType adtype, const std::string& unitId,
                                        const CallbackInfo* callbackInfo) {
  return BuildWithInfo(AD_CLICK, adtype, unitId, callbackInfo);
}

}  // namespace PlovexNS
