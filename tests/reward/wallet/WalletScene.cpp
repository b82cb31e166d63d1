/*
 * Builds a running wallet app for each test and gives the test hands to drive it. SetUp registers
 * the component types, writes the service's two files, starts the service, points the redeem
 * module at it, then opens the preferences store and starts the app from a scene assembled here as
 * JSON. The service, the assets and the store's file outlive the world, so a test can end the app
 * and start it again on the same data. Waiting is done by running frames, so the helpers that wait
 * need a live world.
 */
#include "tests/reward/wallet/WalletScene.h"

#include "game/views/WaitingPanel.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/cards/CardRegistration.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/submit/SubmitAccountInfoPanel.h"
#include "reward/submit/SubmitRegistration.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/RdmTimeManager.h"
#include "reward/time/TimeRegistration.h"
#include "reward/wallet/WalletRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmRegistration.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/reward/support/GameBackdrop.h"
#include "ui/panels/PanelRegistration.h"

#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace WalletTests {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The double braces make an object with one key; with single braces the JSON library would build a
// two-element array.
json Template(const std::string& name) { return {{"template", name}}; }

// The object takes its component's type as its name, and the "fields" key is written only when
// there is something in it.
json Manager(const std::string& type, json fields = json::object()) {
  json component = {{"type", type}};
  if (!fields.empty()) component["fields"] = std::move(fields);
  return {{"name", type}, {"components", json::array({component})}};
}

// The game scene's layers as the wallet meets them: the game under the panel root, the strip
// on the game screen, the per-currency screens, then the single submission screens and the
// waiting panel over them.
std::string SceneJson() {
  const json game = RewardTesting::GameCanvas({.width = 800, .height = 400});
  json reusable = json::array();
  for (const char* currency : {"USD", "Amazon"}) {
    const std::string name = currency;
    for (const char* panel :
         {"RdmWalletDetailPanel_", "RedeemCardDetailPanel_", "RedeemRulesPanel_", "RedeemCashNotEnoughPanel_"}) {
      // Two currencies times four panels gives eight templates, such as
      // "Reward/RedeemRulesPanel_USD". GIFT is among the currencies below but has no panels here,
      // so Wallet and Detail are for USD and Amazon.
      reusable.push_back(Template(std::string("Reward/") + panel + name));
    }
  }
  // The canvas refers to its camera by object name, so "PanelCamera" has to match the object of
  // that name in the list below.
  const json panels = {
      {"name", "PanelCanvas"},
      {"components", json::array({{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
                                  {{"type", "GraphicRaycaster"}},
                                  {{"type", "Nubo.UIManager"}}})},
      {"children", json::array({Template("Reward/RewardBalanceBar"),
                                Template("Reward/RdmEntryCenterPanel"),
                                {{"name", "RdmReusePanels"},
                                 {"components", json::array({RewardTesting::StretchedRect(), {{"type", "RdmReusePanelManager"}}})},
                                 {"children", reusable}},
                                Template("Reward/SubmitAccountInfoPanel"),
                                Template("Reward/SubmitResultPanel"),
                                Template("UI/WaitingPanel")})}};
  json currencies = json::array();
  for (const auto& [name, gate] :
       {std::pair{"USD", "Task"}, std::pair{"Amazon", "CountDownTask"}, std::pair{"GIFT", "Task"}}) {
    // For USD this gives the sprite asset "Currency/USDCoin" and the task type "Task".
    currencies.push_back({{"currencyName", name},
                          {"collectSprite", {{"asset", std::string("Currency/") + name + "Coin"}}},
                          {"redeemTaskType", gate}});
  }
  const json objects = json::array({
      {{"name", "GameCamera"}, {"components", json::array({{{"type", "Camera"}, {"fields", {{"depth", 0}}}}})}},
      game,
      {{"name", "PanelCamera"}, {"components", json::array({{{"type", "Camera"}, {"fields", {{"depth", 10}}}}})}},
      panels,
      Manager("RdmSdk"),
      Manager("CurrencyManager", {{"currencyConfigs", currencies}}),
      Manager("RdmTimeManager"),
      Template("Reward/RdmTaskManager"),
      Template("Reward/RdmRedeemCardConfigManager"),
      Template("Reward/RdmRedeemManager"),
  });
  return json{{"objects", objects}}.dump();
}

json ReadJson(const fs::path& path) {
  // A file that cannot be opened reads as empty input, on which parse throws, so a missing file
  // fails the test here and not later with odd values.
  std::ifstream in(path);
  return json::parse(in);
}

void WriteJson(const fs::path& path, const json& value) {
  // The stream closes on return, so the file is complete before the caller goes on to use it.
  std::ofstream out(path);
  out << value.dump(1);
}

}  // namespace

void WalletScene::SetUp() {
  Engine::Log::SetStderr(false);
  Engine::Log::ClearRecent();
  // The registry is global and TearDown takes nothing out of it, so a second test in the same
  // process registers the same types again.
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  Nubo::RegisterPanelType<WaitingPanel>(registry, "WaitingPanel");
  RdmNS::RegisterRdmComponents(registry);
  RegisterCurrencyComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterTimeComponents(registry);
  RegisterTaskComponents(registry);
  RegisterCardComponents(registry);
  RegisterSubmitComponents(registry);
  RegisterWalletComponents(registry);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  RdmEntryCenterPanel::SetPrizeModeSource({});

  // The files come before the service that is given their paths, and the service before the
  // settings, which need its base URL.
  WriteServiceData();
  Services::RedeemServiceOptions options;
  options.configFile = folder.Path() / "redeem_config.json";
  options.rulesFile = folder.Path() / "review_rules.json";
  service.emplace(options);
  RdmNS::RdmSettings settings;
  settings.serverUrl = service->BaseUrl();
  settings.dataFolder = folder.Path() / "rdm";
  // Two seconds is well inside RunUntil's guard of 20, so one request that times out does not use
  // up the whole wait.
  settings.getTimeoutSeconds = 2;
  settings.postTimeoutSeconds = 2;
  RdmNS::RdmSdk::Configure(settings);

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Wallet/WalletBack_USD.png"));
  _assets.emplace(folder.Path() / "res", std::vector<fs::path>{RewardTesting::LooseRewardAssets::BuiltArt() / "Materials"});
  OpenStore();
  StartApp();
}

// This runs even when an ASSERT in SetUp failed, with some members never made; reset on an empty
// optional does nothing. The world goes first, while the store, service and assets its components
// may use still exist.
void WalletScene::TearDown() {
  world.reset();
  RdmNS::RdmSdk::Configure({});
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  RdmEntryCenterPanel::SetPrizeModeSource({});
  // The binding was made from the store, so it goes before it.
  _binding.reset();
  _store.reset();
  service.reset();
  _assets.reset();
  Engine::Log::SetStderr(true);
}

// The shipped economy with Amazon's first card at 10 and three videos, and reviews that take
// every well-formed submission (the tests here are about the screens, not the review rules).
void WalletScene::WriteServiceData() {
  json config = ReadJson(Services::DefaultServicesDataDir() / Services::ConfigFileName);
  // Indexing a mutable JSON object with a key it lacks inserts null, and a loop over null runs
  // zero times. If this key changed in the data, Amazon's card would keep its shipped values
  // without any error.
  for (json& currency : config["data"]["mulit_currency"]) {
    if (currency["currency"] != "Amazon") continue;
    json& first = currency["item_configs"][0];
    // The amount and the params are strings, not numbers. Just the first card is changed; the
    // others keep what the data ships.
    first["value"] = "10";
    first["item_conditions"] = json::array({{{"name", "active_day"}, {"param", "1"}, {"op", "moreThan"}},
                                            {{"name", "show_ad_number"}, {"param", "3"}, {"op", "moreThan"}}});
  }
  WriteJson(folder.Path() / "redeem_config.json", config);
  json rules = ReadJson(Services::DefaultServicesDataDir() / Services::RulesFileName);
  rules["requireConditions"] = false;
  rules["refuseBelowItemValue"] = false;
  WriteJson(folder.Path() / "review_rules.json", rules);
}

void WalletScene::OpenStore() {
  _store.emplace(folder.Path() / Engine::PreferencesStore::FileName);
  _binding.emplace(*_store);
}

// The old world is destroyed before the statics are reset, so no component of the previous run is
// alive to see them cleared. The store is left as it is: a restart that should read from the file
// needs EndApp first.
void WalletScene::StartApp() {
  world.reset();
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  world.emplace();
  // The size is set before the scene loads, so the first layout already uses it. A test changes
  // the screen member before calling StartApp.
  Engine::UIScreen::SetSize(screen);
  _assets->LoadScene(*world, "GameMain", SceneJson());
  Frames(1);
  ASSERT_EQ(world->ActiveScene().name, "GameMain");
  RdmNS::InitInfo info;
  info.gameId = "noteswipe";
  info.idfa = "idfa-1";
  info.gameVersion = "1.0";
  info.deviceId = "device-1";
  info.channel = "organic";
  info.packageName = "com.example.noteswipe";
  // Both callbacks do nothing, because the next step polls the status while frames run. An ASSERT
  // that fails here leaves only StartApp; the calling test goes on unless it checks for a fatal
  // failure.
  RdmNS::RdmApi::Init(
      info, [](const RdmNS::RdmConfig&) {}, [](const std::string&) {});
  ASSERT_TRUE(RunUntil([] { return RdmNS::RdmApi::GetRdmStatus() == RdmNS::RdmStatus::RDM_OPEN; }));
  // What the facade's open runs for the cards: the item conditions become the task targets.
  RdmRedeemCardConfigManager::Instance()->UpdateTaskTarget(CurrencyName::USD);
  RdmRedeemCardConfigManager::Instance()->UpdateTaskTarget(CurrencyName::Amazon);
  // Saved once, after both currencies have set their targets.
  RdmTaskManager::Instance()->SaveTask();
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
}

// The world ends while the store is still bound, so what its components write on the way out can
// reach it. The store is reopened here, so a test can read the preferences before the next
// StartApp.
void WalletScene::EndApp() {
  world.reset();
  _binding.reset();
  _store.reset();
  OpenStore();
}

void WalletScene::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Each frame advances game time by the same step however long it really took. The short sleep
    // gives the service's and client's threads real time to work: 30 frames are one game second
    // but sleep for only about 9 ms.
    world->RunFrame(Frame);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

// Rounds to the nearest frame: 0.6 s is 18 frames, while 0.01 s is 0.3 of a frame and runs none.
// Without the added half, a quotient just under 18 would be cut to 17.
void WalletScene::Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

void WalletScene::Tap(Engine::GameObject& object) {
  // The point is taken once, before the press, so the release lands on the same spot even if the
  // object moves in between. Each half gets its own frame, so the press is seen before the
  // release. The object must have a RectTransform.
  const Engine::Vector2 at = object.GetComponent<Engine::RectTransform>()->ScreenCenter();
  Engine::PointerInput::Current().PressAt(at.x, at.y);
  Frames(1);
  Engine::PointerInput::Current().ReleaseAt(at.x, at.y);
  Frames(1);
}

RdmWalletDetailPanel& WalletScene::Wallet(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(currency);
}

RedeemCardDetailPanel& WalletScene::Detail(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RedeemCardDetailPanel>(currency);
}

// The index counts from 0. A negative index, one past the end, or a handle whose widget is gone
// throws, which fails the test with a message instead of dereferencing null.
RedeemCardUI& WalletScene::Card(CurrencyName currency, int index) {
  const auto& cards = Wallet(currency).RedeemCardUis();
  if (index < 0 || static_cast<std::size_t>(index) >= cards.size() || cards[index].Get() == nullptr) {
    throw std::out_of_range("no card " + std::to_string(index) + " in the wallet of " + std::string(ToName(currency)));
  }
  return *cards[index].Get();
}

Engine::GameObject& WalletScene::Child(Engine::GameObject& root, const std::string& path) {
  Engine::GameObject* found = root.FindChild(path);
  if (found == nullptr) throw std::out_of_range("no " + path + " below " + root.Path());
  return *found;
}

RdmWalletDetailPanel& WalletScene::OpenWallet(CurrencyName currency) {
  RdmWalletDetailPanel& wallet = Wallet(currency);
  wallet.Show({});
  // 18 frames, after which buttons can be tapped at their final places.
  Seconds(0.6f);
  return wallet;
}

float WalletScene::Cash(CurrencyName currency) { return CurrencyManager::GetCash(currency); }

void WalletScene::SetCash(CurrencyName currency, float value) {
  // The call adds an amount rather than setting one, so the difference is passed: going from 12 to
  // 62.35 adds 50.35, and a lower target adds a negative amount.
  RdmNS::RdmApi::AddCashWithType(RdmNS::CoinRuleType::Unknow, std::string(ToName(currency)), value - Cash(currency));
  CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
}

void WalletScene::WatchVideos(int count) {
  // Videos are counted one at a time, as separate events, not as one step of count.
  for (int i = 0; i < count; ++i) RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 1);
}

// Returns right after the tap's two frames without waiting for the service's answer, so a caller
// that needs the result must run more frames.
void WalletScene::SubmitAccount(const std::string& account, const std::string& email) {
  SubmitAccountInfoPanel& form = SubmitAccountInfoPanel::Panel();
  ASSERT_TRUE(form.isShowIng) << "the account form is not showing";
  Seconds(0.5f);
  form.accountInput->SetText(account);
  form.emailInput->SetText(email);
  Tap(*form.GetGameObject().FindChild("Back/SubmitBtn"));
}

void WalletScene::MoveServerClock(std::chrono::seconds by) {
  // Offsets add up over calls: two moves of one hour leave the service two hours ahead.
  _clockOffset += by.count();
  service->Clock().SetOffsetSeconds(_clockOffset);
  // The target sits 5 s short of the new time, to allow for lag in the game's clock. A move
  // forward of 5 s or less, or a move back, can therefore meet the condition before the new time
  // has arrived.
  const auto target = std::chrono::system_clock::now() + std::chrono::seconds(_clockOffset) - std::chrono::seconds(5);
  RdmTimeManager::GetNowTime();
  ASSERT_TRUE(RunUntil([&] { return RdmTimeManager::NowTime() > target; }));
}

}  // namespace WalletTests
