#include "app/noteswipe/NoteswipeGame.h"

#include "app/noteswipe/AdOverlayPresenter.h"
#include "app/noteswipe/EmbeddedServices.h"
#include "app/runtime/GameApp.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/Type.h"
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
#include "platform/net/HttpService.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolders.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScript.h"
#include "reward/prize/PrizeSettings.h"
#include "reward/prizescreens/PrizeScreensState.h"
#include "reward/setup/RewardRegistration.h"
#include "reward/setup/RewardState.h"
#include "sdk/ads/NotificationSender.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexStartup.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmRegistration.h"
#include "sdk/redeem/RdmSettings.h"
#include "ui/forms/BaseUIForm.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/PanelRegistration.h"
#include "ui/panels/UIManager.h"

#include <set>

namespace {

void RegisterSettings(Engine::Settings& settings) {
  Engine::Net::RegisterNetSettings(settings);
  RdmNS::RdmSettings::Register(settings);
  PlovexNS::PlovexStartup::RegisterSettings(settings);
  RegisterPrizeSettings(settings);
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
  // Every showing panel's class, the per-currency copies that share a class included (the
  // manager registers one panel per class).
  std::set<std::string> shown;
  if (const auto* manager = Nubo::UIManager::TryInstance()) {
    for (const auto& handle : manager->Panels()) {
      if (const Nubo::UIPanel* panel = handle.Get(); panel != nullptr && panel->isShowIng) {
        shown.insert(Qorvin::Type::Of(typeid(*panel)).FullName());
      }
    }
  }
  const nlohmann::json panels = shown;
  return {{"forms", forms}, {"panels", panels}};
}

// A script's "Class:Path" target root: the shown per-currency panel of that class, else the shown
// panel or form of that class.
Engine::GameObject* FindShownOfClass(std::string_view className) {
  if (Engine::GameObject* reward = FindShownRewardPanel(className)) return reward;
  if (const auto* panels = Nubo::UIManager::TryInstance()) {
    if (Nubo::UIPanel* panel = panels->FindPanel(className); panel != nullptr && panel->isShowIng) {
      return &panel->GetGameObject();
    }
  }
  if (auto* forms = Qorvin::CommonUI::UIManager::TryInstance()) {
    for (const std::string& name : forms->ShownFormNames()) {
      if (name != className) continue;
      if (auto* form = forms->GetUiForm(name)) return &form->GetGameObject();
    }
  }
  return nullptr;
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
  RegisterGameTypes();
  RegisterGameViewTypes();
  dump.SetSection("ui", UiState);
  dump.SetSection("playerInfo", [] { return nlohmann::json::parse(Engine::Json::ToJsonText(DataManager::Instance().playerInfo)); });
  RdmNS::RegisterRdmComponents();
  RegisterRewardComponents();
  ApplyPrizeSettings(settings);
  services.ConfigureRedeem(settings);
  services.ConfigureAds(settings);
  PlovexNS::RegisterAdsFacadeComponents();
  App::AdOverlayPresenter::Create();
  dump.SetSection("rdm", RedeemState);
  dump.SetSection("ads", AdsState);
  dump.SetSection("reward", RewardState);
  dump.SetSection("prize", PrizeScreensState);
  Engine::UIScript::SetShownClassFinder(FindShownOfClass);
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

// A headless frame waits for these: the game's HTTP transfers and the stand-in ad network's
// callbacks whose time has come.
bool OutsideAnswerPending() {
  const Engine::World* world = Engine::World::TryCurrent();
  if (world == nullptr) return false;
  if (auto* http = world->FindService<Engine::Net::HttpService>(); http != nullptr && http->Client().InFlight() > 0) {
    return true;
  }
  const auto* network =
      dynamic_cast<const Engine::Services::StandInAdNetwork*>(Engine::Services::PlatformServices::Ads().get());
  return network != nullptr && network->DueEvents() > 0;
}

// Around a headless frame: the stand-in ad network's callbacks wait while the frame runs, and
// the frame delivers only the HTTP answers that had arrived before it started.
void HeadlessFrame(bool inFrame) {
  auto* network =
      dynamic_cast<Engine::Services::StandInAdNetwork*>(Engine::Services::PlatformServices::Ads().get());
  if (network != nullptr) network->HoldCallbacks(inFrame);
  if (!inFrame) return;
  if (const Engine::World* world = Engine::World::TryCurrent()) {
    if (auto* http = world->FindService<Engine::Net::HttpService>()) http->Client().LatchCompleted();
  }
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

namespace App {

GameHooks MakeNoteswipeHooks(EmbeddedServices& services) {
  GameHooks hooks;
  hooks.registerSettings = RegisterSettings;
  hooks.start = [&services](const Engine::Settings& settings, StateDump& dump) { Start(services, settings, dump); };
  hooks.stop = [] { DataManager::Instance().Flush(); };
  hooks.focusChanged = [](bool hasFocus) {
    if (!hasFocus) DataManager::Instance().Flush();
    PlovexNS::NotificationSender::ApplicationFocusChanged(hasFocus);
  };
  hooks.showRewardVideo = ShowScriptedRewardVideo;
  hooks.moveServerClock = [&services](std::chrono::seconds by, std::string& error) {
    return services.MoveRedeemClock(by, error);
  };
  hooks.outsideAnswerPending = OutsideAnswerPending;
  hooks.headlessFrame = HeadlessFrame;
  return hooks;
}

}  // namespace App
