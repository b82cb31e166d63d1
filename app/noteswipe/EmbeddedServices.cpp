#include "app/noteswipe/EmbeddedServices.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmSettings.h"
#include "services/common/StartError.h"
#include "services/redeem/RedeemService.h"

namespace App {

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
      _redeem = std::make_unique<Services::RedeemService>(options);
      redeem.serverUrl = _redeem->BaseUrl();
      Engine::Log::Info("redeem.url is not set: the embedded stand-in redeem service answers at " + redeem.serverUrl);
    } catch (const Services::StartError& error) {
      Engine::Log::Error(std::string("the embedded stand-in redeem service cannot start: ") + error.what());
    }
  }
  RdmNS::RdmSdk::Configure(std::move(redeem));
}

}  // namespace App
