/*
 * Builds the world that the prize screen tests run in and gives them helpers to read and change
 * it. Setup goes from the outside in: preferences and a local redeem service first, then component
 * registration, then the panel scene loaded from data, then the manager objects, and last the
 * redeem module's start, which is awaited before a test body runs. Each stage relies on the ones
 * before it, so the order matters. Teardown clears the static state and releases the store and
 * service that the tests shared with the redeem module.
 */
#include "tests/reward/prizescreens/PrizeScene.h"

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/cards/CardRegistration.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/RdmCurrencyCollectTweenPanel.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/daily/DailyRegistration.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prize/PrizeRegistration.h"
#include "reward/prizescreens/PrizeScreensRegistration.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/RdmTimeManager.h"
#include "reward/time/TimeRegistration.h"
#include "reward/wallet/WalletRegistration.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmSettings.h"
#include "tests/reward/support/GameBackdrop.h"
#include "ui/panels/PanelRegistration.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace PrizeScreenTests {

namespace fs = std::filesystem;
using Engine::GameObject;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the JSON parser in RedeemConfig then rejects by throwing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths start from the source directory fixed at build time, so the working directory of the test
// run does not matter.
fs::path Source(const std::string& relative) { return fs::path(NOTESWIPE_SOURCE_DIR) / relative; }

// The panel root's children in the game scene's order: the balance bar and the entry strip, the
// prize screens with the calendar right after the single-prize center, the forms and the result
// box, the coin overlay last.
const std::vector<std::string>& PanelTemplates() {
  static const std::vector<std::string> names = {
      "RewardBalanceBar",  "RdmEntryCenterPanel", "PrizeCenterPanel",          "PrizeCenter2Panel",
      "PrizeCenterDailyRewardPanel", "GiftDetailPanel", "PrizeLuckyDrawPanel", "PrizeCenter2LuckyDrawPanel",
      "PrizeCenter2AchievementPanel", "CollectPrizePanel", "SubmitAddressInfoPanel", "SubmitResultPanel",
      "RdmCurrencyCollectTweenPanel"};
  return names;
}

// Keeps the order of TestPrizes(), since the tests compare row i and ring item i with entry i of
// that list. Ids count from 1, and the sprites follow from the name: Watch uses Prize/Watch and
// Prize/WatchPuzzle.
json PrizeObjects() {
  json prizes = json::array();
  int id = 1;
  for (const TestPrize& prize : TestPrizes()) {
    prizes.push_back({{"itemId", id++},
                      {"prizeName", prize.name},
                      {"currencyName", prize.currency},
                      {"eventName", prize.event},
                      {"prizeSprite", {{"asset", std::string("Prize/") + prize.name}}},
                      {"puzzleSprite", {{"asset", std::string("Prize/") + prize.name + "Puzzle"}}}});
  }
  return prizes;
}

// One object of scene data, built through the component registry.
GameObject& Make(const json& object) {
  // The object is wrapped as a template's root, so the same parser serves plain component lists
  // and references to shipped templates. Bad data throws with the parser's message instead of
  // returning null.
  std::string error;
  const auto data = Engine::TemplateData::Parse(json{{"root", object}}.dump(), error);
  if (!data) throw std::runtime_error("bad test object: " + error);
  return *GameObject::Instantiate(*data);
}

}  // namespace

// Starts from the shipped configuration and changes only the first GIFT item. Its target becomes
// 10, which is where the "/10" in the progress texts and the 0.3 fill at a balance of 3 come from.
// The value is written as a string, and the item's conditions are replaced as a whole.
json PrizeScene::RedeemConfig() {
  json config = json::parse(ReadFile(Source("data/services/redeem_config.json")));
  for (json& entry : config["data"]["mulit_currency"]) {
    if (entry["currency"] != "GIFT") continue;
    json& first = entry["item_configs"][0];
    first["value"] = "10";
    first["item_conditions"] = json::array({{{"name", "active_day"}, {"param", "1"}, {"op", "moreThan"}},
                                            {{"name", "show_ad_number"}, {"param", "2"}, {"op", "moreThan"}}});
  }
  return config;
}

void PrizeScene::SetUp() {
  RewardAdsScene::SetUp();
  _store.emplace(_folder / Engine::PreferencesStore::FileName);
  _binding.emplace(*_store);

  Services::RedeemServiceOptions options;
  options.configFile = _folder / "redeem_config.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // service is created with its path.
  std::ofstream(options.configFile) << RedeemConfig().dump();
  _service.emplace(options);
  RdmNS::RdmSettings settings;
  // The address is known only once the service exists, so the SDK is configured after it and
  // before the SDK's component is created further down.
  settings.serverUrl = _service->BaseUrl();
  settings.dataFolder = _folder / "rdm";
  settings.getTimeoutSeconds = 2;
  settings.postTimeoutSeconds = 2;
  RdmNS::RdmSdk::Configure(settings);
  // These managers keep static state between tests in one process; it is cleared here and again in
  // TearDown.
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();

  // Scene data and templates name their components by string, so the types are registered before
  // anything is loaded.
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterCurrencyComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterTimeComponents(registry);
  RegisterTaskComponents(registry);
  RegisterCardComponents(registry);
  RegisterSubmitComponents(registry);
  RegisterWalletComponents(registry);
  RegisterPrizeComponents(registry);
  RegisterDailyComponents(registry);
  RegisterPrizeScreenComponents(registry);

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("PrizeCenter/DrawBoard.png"));
  _assets.emplace(_folder / "res");

  json panels = json::array();
  for (const std::string& name : PanelTemplates()) panels.push_back({{"template", "Reward/" + name}});
  // Panels get their own canvas and camera, at depth 10 against the game camera's 0. Find looks
  // below the name PanelCanvas, so renaming that object breaks every path the tests use.
  const json scene = {
      {"objects",
       {{{"name", "GameCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 0}}}}}}},
        {{"name", "Game"},
         {"components", {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "GameCamera"}}}}}}}},
         {"children",
          {{{"name", "Bg"},
            {"components", {RewardTesting::StretchedRect(), {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "GameBg/1"}}}}}}}}}}}},
        {{"name", "PanelCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}},
        {{"name", "PanelCanvas"},
         {"components",
          {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
           {{"type", "GraphicRaycaster"}},
           {{"type", "Nubo.UIManager"}}}},
         {"children", panels}}}}};

  Engine::UIScreen::SetSize(screenSize);
  _assets->LoadScene(*_world, "GameMain", scene.dump());
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");

  // The game scene's reward objects, in its order.
  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();
  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  Make({{"name", "CurrencyManager"},
        {"components",
         {{{"type", "CurrencyManager"},
           {"fields",
            {{"currencyConfigs",
              {{{"currencyName", "USD"}, {"collectSprite", {{"asset", "Currency/USDCoin"}}}, {"redeemTaskType", "Task"}},
               {{"currencyName", "Amazon"},
                {"collectSprite", {{"asset", "Currency/AmazonCoin"}}},
                {"redeemTaskType", "CountDownTask"}},
               {{"currencyName", "GIFT"},
                {"collectSprite", {{"asset", "Currency/GIFTCoin"}}},
                {"redeemTaskType", "Task"}}}}}}}}}});
  GameObject& collect = GameObject::Create("CurrencyCollectManager");
  collect.SetActive(false);  // its references are set before it wakes
  auto& collectManager = collect.AddComponent<CurrencyCollectManager>();
  // Find throws on a missing path, so a renamed object in a template stops the setup here rather
  // than leaving an empty handle.
  collectManager.rdmCurrencyCollectTweenPanel =
      Engine::Handle<RdmCurrencyCollectTweenPanel>(Find("RdmCurrencyCollectTweenPanel").GetComponent<RdmCurrencyCollectTweenPanel>());
  // The field names differ from the currencies they serve: pp takes the USD icon, am the Amazon
  // icon and prize the GIFT icon.
  collectManager.ppTweenTargetTrans = Engine::Handle<GameObject>(&Find("RewardBalanceBar/USDBalance/Icon"));
  collectManager.amTweenTargetTrans = Engine::Handle<GameObject>(&Find("RewardBalanceBar/AmazonBalance/Icon"));
  collectManager.prizeTweenTargetTrans = Engine::Handle<GameObject>(&Find("RewardBalanceBar/GIFTBalance/Icon"));
  collect.SetActive(true);
  GameObject::Create("RdmTimeManager").AddComponent<RdmTimeManager>();
  Make({{"template", "Reward/RdmTaskManager"}});
  Make({{"template", "Reward/RdmRedeemManager"}});
  Make({{"name", "PrizeCenterManager"},
        {"components",
         {{{"type", "PrizeCenterManager"},
           {"fields", {{"prizeMode", 1}, {"singlePrizeCurrencyName", "GIFT"}, {"prizeConfigs", PrizeObjects()}}}}}}});
  Make({{"name", "PrizeCenterDailyManager"}, {"components", {{{"type", "PrizeCenterDailyManager"}}}}});

  _facade.emplace();
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();

  RdmNS::InitInfo info;
  info.gameId = "noteswipe";
  info.idfa = "idfa-1";
  info.gameVersion = "1.0";
  info.deviceId = "device-1";
  info.channel = "organic";
  info.packageName = "com.example.noteswipe";
  // Both callbacks do nothing because the wait below polls the status; a failed start shows up as
  // that wait not succeeding.
  RdmNS::RdmApi::Init(info, [](const RdmNS::RdmConfig&) {}, [](const std::string&) {});
  // Waits for the redeem module to open and for a rewarded video to be ready, since tests tap a
  // button and expect a video straight away.
  ASSERT_TRUE(RunUntil([] {
    return RdmNS::RdmApi::GetRdmStatus() == RdmNS::RdmStatus::RDM_OPEN && PlovexNS::PlovexAd::instance().HasReward();
  }));
  ASSERT_NE(PrizeCenterManager::Instance(), nullptr);
}

// Runs even when an assertion in SetUp stopped it early, so some members may still be empty;
// resetting an empty optional does nothing. The SDK drops the service's address before the service
// goes, and the binding goes before the store it was built on.
void PrizeScene::TearDown() {
  Engine::TextInput::Current().Clear();
  RewardAdsScene::TearDown();
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  RdmNS::RdmSdk::Configure({});
  _binding.reset();
  _store.reset();
  _service.reset();
  _assets.reset();
}

// Paths are relative to PanelCanvas, as in RewardBalanceBar/USDBalance/Icon. A missing object
// throws, so Shown reports false only for an object that exists but is inactive.
GameObject& PrizeScene::Find(const std::string& path) {
  GameObject* root = GameObject::Find("PanelCanvas");
  GameObject* found = root != nullptr ? root->FindChild(path) : nullptr;
  if (found == nullptr) throw std::out_of_range("no PanelCanvas/" + path);
  return *found;
}

bool PrizeScene::Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }

// Reads the redeem module's own balance, not the displayed one that CurrencyManager keeps.
float PrizeScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

// The module is given a difference, not a total: going from 12 to 2 adds -10. The displayed amount
// is then synced, so labels start out equal to the real balance.
void PrizeScene::SetCash(CurrencyName currency, float value) {
  RdmNS::RdmApi::AddCashWithType(RdmNS::CoinRuleType::Fixed, std::string(ToName(currency)), value - Cash(currency));
  CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
}

// Expects the form to be open already. A failed assertion returns from this helper only, and the
// calling test goes on. Every field gets the same text.
void PrizeScene::SubmitAddress() {
  SubmitAddressInfoPanel& form = SubmitAddressInfoPanel::Panel();
  ASSERT_TRUE(form.isShowIng);
  for (Engine::InputField* field : form.GetGameObject().GetComponentsInChildren<Engine::InputField>()) {
    field->SetText("Somewhere 1");
  }
  form.SubmitBtnBtn->Press();
  // The form's hide callback runs once its closing animation has ended.
  Run(1.f);
}

}  // namespace PrizeScreenTests
