/*
 * Takes the attribution service's four reports as text and logs them. A successful conversion is
 * also parsed into its members and passed to the attribution helper.
 */
#include "sdk/ads/AttributionSdkListener.h"

#include "platform/log/Log.h"
#include "platform/services/AttributionService.h"
#include "sdk/ads/AttributionHelper.h"

namespace PlovexNS {

void AttributionSdkListener::onConversionDataSuccess(const std::string& conversionData) {
  Engine::Log::Info("callback " + conversionData);
  // The helper is looked up at each report, so after ResetInstance the result goes to the new one.
  AttributionHelper::GetInstance().Callback(Engine::Services::AttributionService::ParseConversionData(conversionData));
}

void AttributionSdkListener::onConversionDataFail(const std::string& error) {
  Engine::Log::Info("callback onConversionDataFail" + error);
}

void AttributionSdkListener::onAppOpenAttribution(const std::string& attributionData) {
  Engine::Log::Info("callback onAppOpenAttribution" + attributionData);
}

void AttributionSdkListener::onAppOpenAttributionFailure(const std::string& error) {
  Engine::Log::Info("callback error onAppOpenAttributionFailure" + error);
}

}  // namespace PlovexNS
