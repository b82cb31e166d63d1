#include "app/noteswipe/EmbeddedServices.h"

#include "platform/engine/DeviceTime.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmSettings.h"
#include "sdk/ads/PlovexStartup.h"
#include "services/common/StartError.h"
#include "services/logstore/LogStoreService.h"
#include "services/redeem/RedeemService.h"

#include <cstdlib>

namespace App {

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// full types to destroy them.
EmbeddedServices::EmbeddedServices() = default;
EmbeddedServices::~EmbeddedServices() = default;

void EmbeddedServices::ConfigureRedeem(const Engine::Settings& settings) {
  RdmNS::RdmSettings redeem = RdmNS::RdmSettings::FromSettings(settings);
  if (redeem.serverUrl.empty()) {
    Services::RedeemServiceOptions options;
    options.dataDir = Engine::DataFolders::ReadOnly() / "services";
    options.databasePath = Engine::DataFolders::Persistent() / "stand-in" / "reviews.sqlite";
    options.key = redeem.aesSecret;
    try {
      // If the constructor throws, _redeem stays null and serverUrl stays empty, which is what
      // Configure then receives.
      _redeem = std::make_unique<Services::RedeemService>(options);
      // The stand-in's date moves with the device's (a headless run's virtual clock, a script's jump).
      _redeem->Clock().Follow(&Engine::DeviceTime::Reference);
      // The address can be read only now, since the port is chosen when the service starts.
      redeem.serverUrl = _redeem->BaseUrl();
      Engine::Log::Info("redeem.url is not set: the embedded stand-in redeem service answers at " + redeem.serverUrl);
    } catch (const Services::StartError& error) {
      Engine::Log::Error(std::string("the embedded stand-in redeem service cannot start: ") + error.what() +
                         "; the game runs with the redeem module closed");
    }
  }
  RdmNS::RdmSdk::Configure(std::move(redeem));
}

bool EmbeddedServices::MoveRedeemClock(std::chrono::seconds by, std::string& error) {
  if (!_redeem) {
    error = "redeem.url points at an outside redeem service";
    return false;
  }
  Services::ServerClock& clock = _redeem->Clock();
  // SetOffsetSeconds takes the total offset, not a step: at 3600, a move by -600 sets 3000. A zero
  // move sets the present offset again.
  const std::int64_t offset = clock.OffsetSeconds();
  // Checked before adding, so two huge jumps cannot wrap the sum into range.
  if (std::abs(by.count()) > Services::ServerClock::MaxOffsetSeconds ||
      !clock.SetOffsetSeconds(offset + by.count())) {
    error = "the stand-in's clock offset would pass " + std::to_string(Services::ServerClock::MaxOffsetSeconds) +
            " s either way";
    return false;
  }
  return true;
}

void EmbeddedServices::ConfigureAds(const Engine::Settings& settings) {
  if (settings.GetString("analytics.host").empty()) {
    Services::LogStoreOptions options;
    options.recordsFile = Engine::DataFolders::Persistent() / "stand-in" / "logstore-records.jsonl";
    try {
      _logStore = std::make_unique<Services::LogStoreService>(options);
      Engine::Log::Info("analytics.host is not set: the embedded stand-in log store answers at " + _logStore->BaseUrl() +
                        " and keeps its records in " + options.recordsFile.string());
    } catch (const Services::StartError& error) {
      Engine::Log::Error(std::string("the embedded stand-in log store cannot start: ") + error.what());
    }
  }
  // Runs whether or not a log store started; the address passed is empty when none is held here.
  PlovexNS::PlovexStartup::Install(settings, _logStore ? _logStore->BaseUrl() : std::string());
}

}  // namespace App
