// How an app embeds the ads module, at start-up before the first scene loads (main thread):
//   PlovexStartup::RegisterSettings(settings);            // with the other settings
//   ... load the settings; when "analytics.host" is empty start the log-store stand-in ...
//   PlovexStartup::Install(settings, logStore.BaseUrl()); // or "" when the hosts are set
// Install puts the platform stand-ins in place (unless keepInstalledServices), points the
// analytics at the hosts (an empty host takes embeddedLogStoreBase), names the attribution
// layer, routes the redeem module's analytics through Plovex::Log and registers the "Plovex"
// component, so a scene's JSON can place it (the facade's components: AdsFacadeRegistration.h).
#pragma once

#include <string>

namespace Engine {
class Settings;
}

namespace PlovexNS {

class PlovexStartup {
 public:
  static void RegisterSettings(Engine::Settings& settings);
  static void Install(const Engine::Settings& settings, const std::string& embeddedLogStoreBase,
                      bool keepInstalledServices = false);
};

}  // namespace PlovexNS
