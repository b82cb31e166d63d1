/*
 * Turns a few settings into a canned conversion result and hands it to a listener through a timer.
 * Init stores the listener; Start builds the result text from the options and copies both into a
 * one-shot callback, so Init has to come before Start. The pending callback holds no reference to
 * the object itself.
 */
#include "platform/services/StandInAttribution.h"

#include "platform/log/Log.h"
#include "platform/routine/Timer.h"
#include "platform/settings/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine::Services {

void StandInAttributionOptions::Register(Settings& settings) {
  settings.Register("attribution.delay", SettingType::Float, "2",
                    "stand-in attribution: seconds (unscaled game time) until the conversion result",
                    {.min = 0, .max = 3600});
  settings.Register("attribution.network", SettingType::Text, "", "stand-in attribution: media source; empty: organic");
  settings.Register("attribution.campaign", SettingType::Text, "", "stand-in attribution: campaign of a non-organic install");
  settings.Register("attribution.adgroup", SettingType::Text, "", "stand-in attribution: ad group (site id) of a non-organic install");
}

StandInAttributionOptions StandInAttributionOptions::FromSettings(const Settings& settings) {
  StandInAttributionOptions options;
  // Registration limits the delay to 0 to 3600; the clamp covers reads without a registered range,
  // where -5 becomes 0.
  options.delaySeconds = std::max(0.0, settings.GetFloat("attribution.delay", options.delaySeconds));
  options.network = settings.GetString("attribution.network");
  options.campaign = settings.GetString("attribution.campaign");
  options.adgroup = settings.GetString("attribution.adgroup");
  return options;
}

// Campaign and ad group count only together with a network: without one the text is
// {"af_status":"Organic","is_first_launch":true}, whatever they hold. The ordered JSON keeps the
// keys in insertion order.
std::string StandInAttributionOptions::ConversionText() const {
  nlohmann::ordered_json result;
  if (network.empty()) {
    result["af_status"] = "Organic";
  } else {
    result["af_status"] = "Non-organic";
    result["media_source"] = network;
    if (!campaign.empty()) result["campaign"] = campaign;
    if (!adgroup.empty()) result["af_siteId"] = adgroup;
  }
  result["is_first_launch"] = true;
  return result.dump();
}

StandInAttribution::StandInAttribution(std::string installId, StandInAttributionOptions options)
    : _installId(std::move(installId)), _options(std::move(options)) {}

void StandInAttribution::Init(const std::optional<std::string>& devKey, const std::string&, ConversionListener listener) {
  _devKey = devKey;
  _listener = std::move(listener);
}

void StandInAttribution::Start() {
  // Later calls do nothing, so at most one result is scheduled per object, and a listener set by
  // Init after the first call never gets it.
  if (_started) return;
  _started = true;
  if (_debug) Log::Info("attribution stand-in: started, result in " + std::to_string(_options.delaySeconds) + " s");
  // The listener is copied: the result reaches whoever was listening when it started.
  Timer::Start(
      _options.delaySeconds,
      [listener = _listener, text = _options.ConversionText()] {
        if (listener.onConversionDataSuccess) listener.onConversionDataSuccess(text);
      },
      Timer::Clock::Unscaled);
}

}  // namespace Engine::Services
