/*
 * Builds the world the task center tests run in and gives them short ways to drive and read it.
 * SetUp puts the preferences store, random seed, clock and redeem answers in place first, then
 * registers the component types, loads a scene assembled as JSON text, and waits until a rewarded
 * video is ready. A test then makes its task manager with StartTasks, shows the panel with Open
 * and finds rows with RowOf. RdmSdkManager owns the scripted answers while the fixture keeps a
 * plain pointer for changing them, so that pointer must not be used once TearDown has replaced the
 * source.
 */
#include "tests/reward/taskcenter/TaskCenterScene.h"

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/taskcenter/TaskCenterRegistration.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/DeviceClock.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/reward/support/GameBackdrop.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"
#include "ui/panels/PanelRegistration.h"

#include <stdexcept>

namespace TaskCenterTests {

using Engine::GameObject;
using nlohmann::json;

namespace {

// 2026-03-14 12:00:00 UTC.
const std::chrono::system_clock::time_point DeviceStart =
    std::chrono::sys_days{std::chrono::year(2026) / 3 / 14} + std::chrono::hours(12);

// The game canvas with the stage background and a note under the panel canvas, as the game scene
// layers them; the panel canvas holds the fragments' objects in the game scene's order.
std::string SceneJson() {
  const std::vector<json> currency = FragmentTests::FragmentBlocks("reward/currency/SceneFragment.md");
  const std::vector<json> center = FragmentTests::FragmentBlocks("reward/taskcenter/SceneFragment.md");
  // The blocks are placed by position below: 0 and 1 under the panel canvas, 2 and 3 as scene
  // roots. A fragment that gained or lost a block would shift them, so a wrong count stops the
  // setup here.
  if (currency.size() != 4 || center.size() != 1) throw std::runtime_error("the scene fragments do not hold their blocks");
  const json game = RewardTesting::GameCanvas();
  const json panels = {
      {"name", "PanelCanvas"},
      {"components",
       {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
        {{"type", "GraphicRaycaster"}},
        {{"type", "Nubo.UIManager"}}}},
      {"children",
       {currency[0], center[0],
        {{"name", "RdmReusePanels"}, {"components", {RewardTesting::StretchedRect(), {{"type", "RdmReusePanelManager"}}}}},
        currency[1]}}};
  // The panel camera's depth of 10 against the game camera's 0 keeps the panels above the game.
  const json objects = {{{"name", "GameCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 0}}}}}}},
                        game,
                        {{"name", "PanelCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}},
                        panels,
                        currency[2],
                        currency[3]};
  return json{{"objects", objects}}.dump();
}

}  // namespace

RdmNS::CanShowResult ScriptedAnswers::ShowCollectWithEvent(const std::string&, const std::string& eventName) {
  // Questions answered by the default count too, and the currency is ignored: the occasion alone
  // picks the answer.
  ++asked;
  const auto scripted = byEvent.find(eventName);
  return scripted != byEvent.end() ? scripted->second : defaultAnswer;
}

RdmNS::CanShowResult Offer(CurrencyName currency, float value) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, RdmNS::PickCondition::direct,
                                       RdmNS::CoinRuleType::Unknow, value);
}

json TaskConfig(const std::string& id, const std::string& type, int target, const std::string& currency,
                const std::string& eventName, const std::string& affiliation) {
  // Nothing is checked here, so a target of 0 or an unknown name reaches the task manager as
  // written.
  return {{"id", id},         {"type", type},           {"targetCount", target}, {"affiliation", affiliation},
          {"currencyName", currency}, {"eventName", eventName}};
}

void TaskCenterScene::SetUp() {
  RewardAdsScene::SetUp();
  // The store comes before the binding that makes it the one behind Prefs, and both before any
  // component that might read a preference.
  _store.emplace(_folder / "prefs.db");
  _binding.emplace(*_store);
  Engine::Random::Seed(5);
  device = DeviceStart;
  // The source reads the member at each call, so a test moves the clock just by assigning
  // `device`.
  DeviceClock::SetSource([this] { return device; });
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  auto source = std::make_unique<ScriptedAnswers>();
  // The pointer is taken before the move below, which leaves `source` empty.
  answers = source.get();
  answers->defaultAnswer = Offer(CurrencyName::USD, 0.5f);
  RdmSdkManager::InstallSource(std::move(source));

  // The scene text names component types as strings, so the types are registered before LoadScene
  // meets them.
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterCurrencyComponents(registry);
  RegisterTaskComponents(registry);
  RegisterTaskCenterComponents(registry);

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Reward/TaskCenterBack.png"));
  _assets.emplace(_folder / "res");

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  _assets->LoadScene(*_world, "GameMain", SceneJson());
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");

  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();
  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  _facade.emplace();
  // A tap on a claim button can then find a video at once. A fatal failure here also keeps the
  // test body from running.
  ASSERT_TRUE(RunUntil([] { return PlovexNS::PlovexAd::instance().HasReward(); }));
}

void TaskCenterScene::TearDown() {
  // The base goes first, while the clock source, the preferences and the assets that its objects
  // may use still exist.
  RewardAdsScene::TearDown();
  // The installed source captures this fixture, so it must not outlive it.
  DeviceClock::SetSource({});
  RdmSdkManager::InstallSource(nullptr);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  // The binding refers to the store and is therefore released before it.
  _binding.reset();
  _store.reset();
  _assets.reset();
}

RdmTaskManager& TaskCenterScene::StartTasks(const json& fields) {
  const json component = {{"type", "RdmTaskManager"}, {"fields", fields}};
  // json::array keeps the single component a list; plain braces around one value can be read as a
  // copy of that value, depending on the compiler.
  const json root = {{"name", "RdmTaskManager"}, {"components", json::array({component})}};
  std::string error;
  const auto data = Engine::TemplateData::Parse(json{{"root", root}}.dump(), error);
  if (!data) throw std::runtime_error("task manager data: " + error);
  return *GameObject::Instantiate(*data)->GetComponent<RdmTaskManager>();
}

TaskCenterPanel& TaskCenterScene::Panel() { return TaskCenterPanel::Panel(); }

TaskCenterPanel& TaskCenterScene::Open() {
  Panel().Show({});
  Run(0.5f);
  EXPECT_EQ(FragmentTests::LoggedErrors(), "") << "the scene and row templates read without errors";
  return Panel();
}

DailyTaskUI* TaskCenterScene::RowOf(const std::string& taskId) {
  for (const auto& handle : Panel().DailyTaskUis()) {
    DailyTaskUI* row = handle.Get();
    // A row counts only while it exists, is active and has a task, so rows hidden or left over
    // from an earlier list are passed over. The null checks must stay ahead of the reads they
    // guard.
    if (row != nullptr && row->GetGameObject().ActiveSelf() && row->Task() != nullptr && row->Task()->id == taskId) return row;
  }
  return nullptr;
}

// Reads the balance from the redeem module, not the number the panel displays, so an animation
// under way does not affect it.
float TaskCenterScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

}  // namespace TaskCenterTests
