#include "tests/reward/daily/DailyScene.h"

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/AppFocus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/daily/DailyRegistration.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/RdmTimeManager.h"
#include "reward/time/TimeRegistration.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmRegistration.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmSettings.h"
#include "tests/reward/support/GameBackdrop.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"
#include "ui/panels/PanelRegistration.h"

#include <cstdio>
#include <stdexcept>

namespace DailyTests {

using Engine::GameObject;
using nlohmann::json;

namespace {

std::string SceneJson() {
  // Blocks are taken by position, so reordering them in a fragment changes what is placed where.
  // In both fragments the first two blocks go under the panel canvas and the last two become root
  // objects.
  const std::vector<json> currency = FragmentTests::FragmentBlocks("reward/currency/SceneFragment.md");
  const std::vector<json> daily = FragmentTests::FragmentBlocks("reward/daily/SceneFragment.md");
  // Checked before the indexing below, which would otherwise read past the end of a shorter list.
  if (currency.size() != 4 || daily.size() != 4) throw std::runtime_error("the scene fragments do not hold their blocks");
  const json game = RewardTesting::GameCanvas();
  // Where the single-prize center's puzzle icon would be.
  const json puzzleTarget = {{"name", "PuzzleTarget"},
                             {"components",
                              {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {120, 120}}, {"anchoredPosition", {-340, 120}}}}},
                               {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "Currency/GIFTIcon"}}}}}}}}};
  // The single-prize center's backdrop, for pictures of its calendar.
  const json prizeBackdrop = {{"name", "PrizeBackdrop"},
                              {"active", false},
                              {"components", {RewardTesting::StretchedRect(), {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "PrizeCenter/CenterBack"}}}}}}}}};
  // The canvas finds its camera by name, so the reference must match the root object "PanelCamera"
  // added below. Likewise PuzzleTarget() looks up "PanelCanvas/PuzzleTarget", which ties it to the
  // names used here.
  const json panels = {
      {"name", "PanelCanvas"},
      {"components",
       {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
        {{"type", "GraphicRaycaster"}},
        {{"type", "Nubo.UIManager"}}}},
      {"children",
       {currency[0], prizeBackdrop, puzzleTarget, daily[1], daily[0],
        {{"name", "RdmReusePanels"},
         {"components", {RewardTesting::StretchedRect(), {{"type", "RdmReusePanelManager"}}}},
         {"children", {{{"template", "Reward/RdmCollectRewardPanel_USD"}}, {{"template", "Reward/RdmCollectRewardPanel_GIFT"}}}}},
        currency[1]}}};
  const json objects = {{{"name", "GameCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 0}}}}}}},
                        game,
                        {{"name", "PanelCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}},
                        panels,
                        currency[2],
                        currency[3],
                        {{"name", "RdmSdk"}, {"components", {{{"type", "RdmSdk"}}}}},
                        {{"name", "RdmTimeManager"}, {"components", {{{"type", "RdmTimeManager"}}}}},
                        {{"template", "Reward/RdmTaskManager"}},
                        daily[2],
                        daily[3]};
  return json{{"objects", objects}}.dump();
}

}  // namespace

// The event name alone picks the answer; the currency only appears in the failure text. An event
// without a script gets a failed result, so an unexpected occasion pays nothing instead of
// stopping the test.
RdmNS::CanShowResult ScriptedAnswers::ShowCollectWithEvent(const std::string& currency, const std::string& eventName) {
  const auto scripted = byEvent.find(eventName);
  if (scripted != byEvent.end()) return scripted->second;
  return RdmNS::CanShowResult::Fail("no scripted answer for " + currency + " " + eventName);
}

RdmNS::CanShowResult Offer(CurrencyName currency, float value) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, RdmNS::PickCondition::direct,
                                       RdmNS::CoinRuleType::Unknow, value);
}

// The order matters: static state is reset and the source installed before any component exists,
// and component types are registered before the scene text that names them is loaded.
void DailyScene::SetUp() {
  RewardAdsScene::SetUp();
  _store.emplace(_folder / "prefs.db");
  _binding.emplace(*_store);
  // A fixed seed makes random draws repeat from run to run.
  Engine::Random::Seed(5);
  RdmNS::RdmSettings settings;
  settings.serverUrl = timeServer.BaseUrl();
  settings.dataFolder = _folder / "rdm";
  settings.getTimeoutSeconds = 2;
  RdmNS::RdmSdk::Configure(settings);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  auto source = std::make_unique<ScriptedAnswers>();
  // The manager takes ownership of the source below, so the plain pointer is taken first. It lets
  // a test change the status or an answer while the scene runs, and is valid only until TearDown
  // replaces the source.
  answers = source.get();
  // "FreePP" pays 0.3 USD, the amount the manager test expects to be added to the balance;
  // "GiftRv" pays 2 GIFT.
  answers->byEvent["FreePP"] = Offer(CurrencyName::USD, 0.3f);
  answers->byEvent["GiftRv"] = Offer(CurrencyName::GIFT, 2.f);
  RdmSdkManager::InstallSource(std::move(source));

  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterCurrencyComponents(registry);
  RegisterPopupComponents(registry);
  RegisterTaskComponents(registry);
  RegisterTimeComponents(registry);
  RegisterDailyComponents(registry);
  RdmNS::RegisterRdmComponents(registry);

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Daily/CalendarBack.png"));
  _assets.emplace(_folder / "res");

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  // The load completes with the frame run after it, so the active scene is checked only then.
  _assets->LoadScene(*_world, "GameMain", SceneJson());
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");
  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();

  // Added after the scripted source is installed, so the component has it from its start.
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  _facade.emplace();
  // Tests begin with a rewarded video ready; if none arrives within the guard, the setup fails
  // here and not later in a claim.
  ASSERT_TRUE(RunUntil([] { return PlovexNS::PlovexAd::instance().HasReward(); }));
}

// The base goes first, while the source, the store and the assets are still there for whatever
// runs as the scene ends. The settings and managers are static, so they are put back for the next
// test.
void DailyScene::TearDown() {
  RewardAdsScene::TearDown();
  RdmNS::RdmSdk::Configure({});
  RdmSdkManager::InstallSource(nullptr);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  // The reverse of SetUp: the binding refers to the store and must go before it.
  _binding.reset();
  _store.reset();
  _assets.reset();
}

// The endpoint speaks milliseconds since 1970 in UTC, so Noon is sent as 1773489600000. Only the
// answer changes here; the calendars learn of it when the time is next asked for.
void DailyScene::AnswerTime(Clock::time_point now) {
  timeServer.AnswerMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

// A calendar's date stays empty until the time is known, so both must be filled. Callers assert
// the result, since false means the guard ran out.
bool DailyScene::WaitForToday() {
  return RunUntil([] { return !Main().Today().empty() && !PrizeCenter().Today().empty(); });
}

std::string DailyScene::DateOf(Clock::time_point time) {
  // The date is local, so the expected text follows the machine's time zone: Noon gives
  // "2026-03-14" in UTC but "2026-03-15" thirteen hours ahead.
  const std::chrono::year_month_day date = LocalDateTime::Date(time);
  char text[16];
  // Zero padding is required, because the calendars refuse a date such as "2024-3-01". The ten
  // characters and the terminator fit the buffer.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

// Frames run after each change so that components see the loss before the gain; setting both at
// once could hide the cycle from code that looks once a frame.
void DailyScene::FocusCycle() {
  Engine::AppFocus::Current().Set(false);
  Run(0.1f);
  Engine::AppFocus::Current().Set(true);
  Run(0.1f);
}

// Throws instead of returning null, so a scene without the manager fails the test with a message.
Nubo::DailyManager& DailyScene::Main() {
  if (Nubo::DailyManager* manager = Nubo::DailyManager::Instance()) return *manager;
  throw std::logic_error("no main calendar in the scene");
}

Nubo::PrizeCenterDailyManager& DailyScene::PrizeCenter() {
  if (Nubo::PrizeCenterDailyManager* manager = Nubo::PrizeCenterDailyManager::Instance()) return *manager;
  throw std::logic_error("no prize center calendar in the scene");
}

DailyRewardPanel& DailyScene::MainPanel() { return DailyRewardPanel::Panel(); }

PrizeCenterDailyRewardPanel& DailyScene::PrizeCenterPanel() { return PrizeCenterDailyRewardPanel::Panel(); }

// The path is relative to the panel's own object, as in "Back/SignInBtn", and the error names both
// the path and the panel.
GameObject& DailyScene::Child(Nubo::UIPanel& panel, const std::string& path) {
  GameObject* found = panel.GetGameObject().FindChild(path);
  if (found == nullptr) throw std::out_of_range("no " + path + " in " + panel.GetGameObject().Name());
  return *found;
}

GameObject& DailyScene::PuzzleTarget() {
  GameObject* found = GameObject::Find("PanelCanvas/PuzzleTarget");
  if (found == nullptr) throw std::logic_error("no puzzle target");
  return *found;
}

// Reads the redeem module's balance, not the text shown on the balance bar.
float DailyScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

// The scene holds reward popups for USD and GIFT only, so ask for one of these.
bool DailyScene::PopupShown(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RdmCollectRewardPanel>(currency).isShowIng;
}

}  // namespace DailyTests
