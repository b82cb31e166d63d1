/*
 * Connects the ads module to the app's settings, platform services, redeem module and component
 * registry. RegisterSettings declares the keys that Install later reads, so it has to run first,
 * with the settings loaded in between.
 */
#include "sdk/ads/PlovexStartup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/services/PlatformServices.h"
#include "platform/settings/Settings.h"
#include "sdk/ads/AttributionSdkHelper.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexRdmAnalytics.h"
#include "sdk/ads/PlovexSettings.h"
#include "sdk/redeem/RdmSdk.h"

namespace PlovexNS {

void PlovexStartup::RegisterSettings(Engine::Settings& settings) {
  PlovexSettings::Register(settings);
  Engine::Services::PlatformServices::RegisterSettings(settings);
}

void PlovexStartup::Install(const Engine::Settings& settings, const std::string& embeddedLogStoreBase,
                            bool keepInstalledServices) {
  if (!keepInstalledServices) Engine::Services::PlatformServices::InstallStandIns(settings);
  PlovexSettings endpoints = PlovexSettings::FromSettings(settings);
  if (endpoints.host.empty()) endpoints.host = embeddedLogStoreBase;
  // This fallback comes after the one for host: with both settings empty, both addresses end up as
  // embeddedLogStoreBase, whereas the reverse order would copy an empty host.
  if (endpoints.chnHost.empty()) endpoints.chnHost = endpoints.host;
  PlovexAnalytics::instance().Configure(endpoints);
  AttributionSdkHelper::SetNames(endpoints.attrName, endpoints.attrVersion);
  RdmNS::RdmSdk::SetAnalyticsSink(std::make_shared<PlovexRdmAnalytics>());
  Engine::ComponentRegistry::Global().Register<Plovex>("Plovex");
}

}  // namespace PlovexNS
