// The publisher's services for a development run: when no redeem address is set, the stand-in
// redeem service starts inside the game on an ephemeral loopback port and the redeem module is
// pointed at it; when no analytics host is set, the log-store stand-in does the same for the
// ads module's analytics (its records go to a file of the persistent data folder). So a fresh
// checkout plays with the whole reward layer working and sends nothing beyond loopback. Lives as
// long as the run; stops and joins its threads when destroyed. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Engine {
class Settings;
}
namespace Services {
class LogStoreService;
class RedeemService;
}

namespace App {

class EmbeddedServices {
 public:
  EmbeddedServices();
  ~EmbeddedServices();
  EmbeddedServices(const EmbeddedServices&) = delete;
  EmbeddedServices& operator=(const EmbeddedServices&) = delete;

  // Configures the redeem module from the settings, starting the stand-in first when
  // redeem.url is empty (a damaged stand-in store is moved aside and a fresh one started). A
  // stand-in that cannot start is logged; the module then has no address, sends nothing and
  // reports itself closed (RDM_CLOSE) when the game opens it.
  void ConfigureRedeem(const Engine::Settings& settings);

  // Installs the ads module and its platform stand-ins, starting the log-store stand-in first
  // when analytics.host is empty.
  void ConfigureAds(const Engine::Settings& settings);

  bool HasEmbeddedRedeem() const { return _redeem != nullptr; }
  // Moves the embedded redeem stand-in's clock alone by `by` (zero: only asks). False with error
  // when there is none or its offset would pass ServerClock::MaxOffsetSeconds.
  bool MoveRedeemClock(std::chrono::seconds by, std::string& error);

 private:
  std::unique_ptr<Services::RedeemService> _redeem;
  std::unique_ptr<Services::LogStoreService> _logStore;
};

}  // namespace App
