// noteswipe: the game. See docs/scripting.md for the command line.
#include "app/noteswipe/AdOverlayPresenter.h"
#include "app/noteswipe/EmbeddedServices.h"
#include "app/runtime/CommandLine.h"
#include "app/runtime/GameApp.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "game/core/DataManager.h"
#include "game/core/loop/GameRegistration.h"
#include "game/views/GameViewRegistration.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/NetSettings.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"
#include "platform/ui/UIRegistration.h"
#include "reward/redeem/RewardRegistration.h"
#include "sdk/ads/NotificationSender.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexStartup.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmRegistration.h"
#include "sdk/redeem/RdmSettings.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/PanelRegistration.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/examples/ExamplePanelRegistration.h"

#include <iostream>

namespace {

void RegisterSettings(Engine::Settings& settings) {
  Engine::Net::RegisterNetSettings(settings);
  RdmNS::RdmSettings::Register(settings);
  PlovexNS::PlovexStartup::RegisterSettings(settings);
  settings.Register("assets.mode", Engine::SettingType::Text, "bundles",
                    "where assets load from: bundles (the built data) or editor (loose files of assets.source_dir)");
  settings.Register("assets.source_dir", Engine::SettingType::Text, NOTESWIPE_DATA_SOURCE_DIR,
                    "the loose data sources read in editor mode");
}

nlohmann::json RedeemState() {
  nlohmann::json cash = nlohmann::json::object();
  if (const auto currencies = RdmNS::RdmApi::GetAllCurrency()) {
    for (const std::string& currency : *currencies) cash[currency] = RdmNS::RdmApi::GetCash(currency);
  }
  return {{"status", RdmNS::ToString(RdmNS::RdmApi::GetRdmStatus())}, {"cash", cash}};
}

nlohmann::json UiState() {
  nlohmann::json forms = nlohmann::json::array();
  if (const auto* manager = Qorvin::CommonUI::UIManager::TryInstance()) forms = manager->ShownFormNames();
  nlohmann::json panels = nlohmann::json::array();
  if (const auto* manager = Nubo::UIManager::TryInstance()) panels = manager->ShownPanelNames();
  return {{"forms", forms}, {"panels", panels}};
}

// What a QA script waits for around a video: the ads facade's loaded ads, the stand-in network's
// full-screen ad on show, and the install's attribution network once known (null before).
nlohmann::json AdsState() {
  nlohmann::json state = {{"rewardVideoReady", false}, {"interstitialReady", false}, {"adOnShow", nullptr},
                          {"attributionNetwork", nullptr}};
  const auto* network =
      dynamic_cast<const Engine::Services::StandInAdNetwork*>(Engine::Services::PlatformServices::Ads().get());
  if (network != nullptr) {
    if (const auto show = network->ActiveShow()) {
      state["adOnShow"] = show->kind == Engine::Services::AdKind::Rewarded ? "rewarded" : "interstitial";
    }
  }
  if (const auto* ads = PlovexNS::RdmSdkAdvertisement::instance()) {
    state["rewardVideoReady"] = ads->HasRewardVideo();
    state["interstitialReady"] = ads->HasInter();
  }
  if (const auto* plovex = PlovexNS::Plovex::instance(); plovex != nullptr && plovex->GetAttributionInfo()) {
    state["attributionNetwork"] = plovex->GetAttributionInfo()->network.value_or("");
  }
  return state;
}

void Start(App::EmbeddedServices& services, const Engine::Settings& settings, App::StateDump& dump) {
  Engine::RegisterUIComponents();
  Engine::RegisterEffectComponents();
  Nubo::RegisterPanelComponents();
  RegisterExamplePanelTypes();
  RegisterGameTypes();
  RegisterGameViewTypes();
  dump.SetSection("ui", UiState);
  dump.SetSection("playerInfo", [] { return nlohmann::json::parse(Engine::Json::ToJsonText(DataManager::Instance().playerInfo)); });
  RdmNS::RegisterRdmComponents();
  RegisterRewardComponents();
  services.ConfigureRedeem(settings);
  services.ConfigureAds(settings);
  PlovexNS::RegisterAdsFacadeComponents();
  App::AdOverlayPresenter::Create();
  dump.SetSection("rdm", RedeemState);
  dump.SetSection("ads", AdsState);
  const bool editor = settings.GetString("assets.mode") == "editor";
  Qorvin::AssetsConfigs::LoadAssetMode = editor ? Qorvin::AssetLoadMode::Editor : Qorvin::AssetLoadMode::AssetBundler;
  Qorvin::AssetsConfigs::Configure(Engine::DataFolders::ReadOnly().string(), settings.GetString("assets.source_dir"));
  // The framework entry and its asset module come up before the start scene, whose asset
  // references they resolve; the bootstrap finds them there (asset loading is first in the
  // module order either way).
  Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::AssetManager>();
  Engine::World::Current().SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
  Engine::SceneManager::SetSceneSource(
      std::make_shared<Engine::FolderSceneSource>(Engine::DataFolders::ReadOnly() / "scenes"));
  Engine::SceneManager::LoadScene(settings.GetString("game.start_scene"));
}

// A QA script's rewarded video: through the game's ads facade, as a reward screen would ask.
bool ShowScriptedRewardVideo(std::string& error) {
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  if (ads == nullptr) {
    error = "the scene has no ads facade";
    return false;
  }
  if (!ads->HasRewardVideo()) {
    error = "no rewarded video is loaded yet";
    return false;
  }
  ads->ShowRewardVideo("script", [] { Engine::Log::Info("the scripted rewarded video paid out"); });
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = App::ParseCommandLine(argc, argv);
  if (auto* exit = std::get_if<App::CommandLineExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->message << '\n';
    return exit->status;
  }
  App::EmbeddedServices services;  // outlives the world, whose requests it answers
  App::GameHooks hooks;
  hooks.registerSettings = RegisterSettings;
  hooks.start = [&services](const Engine::Settings& settings, App::StateDump& dump) { Start(services, settings, dump); };
  hooks.stop = [] { DataManager::Instance().Flush(); };
  hooks.focusChanged = [](bool hasFocus) {
    if (!hasFocus) DataManager::Instance().Flush();
    PlovexNS::NotificationSender::ApplicationFocusChanged(hasFocus);
  };
  hooks.showRewardVideo = ShowScriptedRewardVideo;
  return App::RunGame(std::get<App::RunOptions>(parsed), hooks);
}
