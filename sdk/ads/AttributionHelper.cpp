/*
 * Turns the conversion data of an install into an AttributionInfo, hands it to one listener and
 * logs it as an event. Data and listener may arrive in either order: each entry point stores its
 * half, and CallOnce acts when both are present.
 */
#include "sdk/ads/AttributionHelper.h"

#include "sdk/ads/AttributionSdkHelper.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexEvent.h"

namespace PlovexNS {
namespace {

std::unique_ptr<AttributionHelper>& HelperInstance() {
  static std::unique_ptr<AttributionHelper> helper;
  return helper;
}

// An absent key gives nullopt, which keeps it distinct from a key with an empty value.
std::optional<std::string> Member(const Engine::Services::ConversionData& map, const std::string& key) {
  for (const auto& [name, value] : map) {
    if (name == key) return value;
  }
  return std::nullopt;
}

}  // namespace

AttributionHelper& AttributionHelper::GetInstance() {
  if (!HelperInstance()) HelperInstance() = AttributionFactory::Build();
  return *HelperInstance();
}

// Destroys the previous helper, so a reference from GetInstance must not be kept across this call.
void AttributionHelper::ResetInstance() { HelperInstance() = AttributionFactory::Build(); }

std::unique_ptr<AttributionHelper> AttributionFactory::Build() { return std::make_unique<AttributionSdkHelper>(); }

void AttributionHelper::SetAttributionInfoListener(AttributionInfoDelegate callback) {
  attributionInfoDelegate = std::move(callback);
  if (info) CallOnce();
}

void AttributionHelper::Callback(const Engine::Services::ConversionData& map) {
  const std::optional<std::string> status = Member(map, "af_status");
  // Data without a status is ignored and leaves an earlier result in place.
  if (!status) return;
  AttributionInfo record;
  if (*status == "Non-organic") {
    record.network = Member(map, "media_source");
    record.campaign = Member(map, "campaign");
    record.adgroup = Member(map, "af_siteId");
    // No conversion member names the creative; it stays absent.
  } else {
    // Every status other than the exact text "Non-organic" counts as organic.
    record = AttributionInfo{"Organic", "", "", ""};
  }
  info = std::move(record);
  CallOnce();
}

void AttributionHelper::CallOnce() {
  // Callers make sure info is set before this point. Later conversion data still replaces info but
  // is not reported again.
  if (!attributionInfoDelegate || hasCall) return;
  attributionInfoDelegate(*info);
  Plovex::Log(PlovexEvent::ATTR_ON, PlovexParams{{"attr_name", getAttrName()},
                                                 {"attr_version", getAttrVersion()},
                                                 {"attr_id", GetAttributionDeviceId()},
                                                 {"network", info->network},
                                                 {"campaign", info->campaign},
                                                 {"adgroup", info->adgroup},
                                                 {"createive", info->createive}});
  hasCall = true;
}

}  // namespace PlovexNS
