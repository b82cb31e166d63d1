/*
 * Sets up a small world around the prize center: a panel canvas with the address form and the
 * result box, joined by the prize block read from the scene fragment. SetUp registers the
 * component types, loads that scene, adds the sdk and currency objects, opens the module and runs
 * a frame, after which a manager instance must exist. Tests then reach it through Manager, move
 * time on with Run and set currency amounts with SetBalance. The overrides and the managers' run
 * state are static, so they are cleared both before and after a test.
 */
#include "tests/reward/prize/PrizeScene.h"

#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeRegistration.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/submit/SubmitRegistration.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"
#include "ui/panels/PanelRegistration.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace PrizeTests {

namespace fs = std::filesystem;
using Engine::GameObject;
using nlohmann::json;

namespace {

std::string SceneJson() {
  const std::vector<json> prize = FragmentTests::FragmentBlocks("reward/prize/SceneFragment.md");
  // Exactly one block is expected, because prize[0] is used below; an empty or divided fragment
  // stops the set-up with a clear message.
  if (prize.size() != 1) throw std::runtime_error("reward/prize/SceneFragment.md does not hold its block");
  const json stretch = {{"type", "RectTransform"},
                        {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
  const json panels = {{"name", "PanelCanvas"},
                       {"components",
                        {{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "PanelCamera"}}}}}},
                         {{"type", "GraphicRaycaster"}},
                         {{"type", "Nubo.UIManager"}}}},
                       {"children",
                        {{{"name", "RdmReusePanels"}, {"components", {stretch, {{"type", "RdmReusePanelManager"}}}}},
                         {{"template", "Reward/SubmitAddressInfoPanel"}},
                         {{"template", "Reward/SubmitResultPanel"}}}}};
  // The camera's name has to match the "ref" in the canvas's worldCamera field above.
  const json objects = {{{"name", "PanelCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}},
                        panels, prize[0]};
  return json{{"objects", objects}}.dump();
}

}  // namespace

void PrizeScene::SetUp() {
  TaskFixture::SetUp();
  world.emplace();
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterSubmitComponents(registry);
  RegisterPrizeComponents(registry);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  // With both overrides cleared, a value forced by an earlier test cannot hide the mode and
  // currency given in the scene data.
  PrizeCenterManager::SetModeOverride(std::nullopt);
  PrizeCenterManager::SetSingleCurrencyOverride(std::nullopt);

  // A loose asset folder: the built art, the shipped templates and the prize data assets.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Prize/Phone.png"));
  _assets.emplace(folder.Path() / "res", std::vector<fs::path>{RewardTesting::LooseRewardAssets::ShippedData() / "Config"});

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  _assets->LoadScene(*world, "Prize", SceneJson());
  Testing::RunFrames(*world, 1, Frame);
  ASSERT_EQ(world->ActiveScene().name, "Prize");

  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject& currencies = GameObject::Create("CurrencyManager");
  // Inactive until the list is filled, so code that runs on activation does not meet a currency
  // manager without currencies.
  currencies.SetActive(false);
  CurrencyManager& manager = currencies.AddComponent<CurrencyManager>();
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    CurrencyConfig config;
    config.currencyName = currency;
    manager.currencyConfigs.push_back(config);
  }
  currencies.SetActive(true);
  OpenModule();
  Run(Frame);
  ASSERT_NE(PrizeCenterManager::Instance(), nullptr);
}

// SetUp can stop before the world exists, hence the check. The managers are reset while the world
// is still alive, the world goes before the assets its objects use, and the base class, whose
// set-up ran first, comes last.
void PrizeScene::TearDown() {
  PrizeCenterManager::SetModeOverride(std::nullopt);
  PrizeCenterManager::SetSingleCurrencyOverride(std::nullopt);
  if (world) {
    RdmSdkManager::ResetForNewRun();
    CurrencyManager::ResetForNewRun();
  }
  world.reset();
  _assets.reset();
  TaskFixture::TearDown();
}

void PrizeScene::Run(float seconds) {
  // The small margin keeps rounding in the summed time from adding a frame. Run(Frame) steps once:
  // 0 is below Frame - 0.0001, but Frame is not. Run(0) steps not at all.
  for (float t = 0.f; t < seconds - 1e-4f; t += Frame) Testing::RunFrames(*world, 1, Frame);
}

// Turns a missing manager into an exception that fails the test, so callers can use the reference
// without a null check.
PrizeCenterManager& PrizeScene::Manager() {
  PrizeCenterManager* manager = PrizeCenterManager::Instance();
  if (manager == nullptr) throw std::logic_error("no prize center manager in the scene");
  return *manager;
}

void PrizeScene::SetBalance(CurrencyName currency, float value) {
  const std::string name(ToName(currency));
  // The API adds to a balance, so the difference is passed: going from 30 to 3 adds -27. The
  // display amount is then synced, so that it does not lag behind the true one.
  RdmNS::RdmApi::AddCashWithType(RdmNS::CoinRuleType::Fixed, name, value - RdmNS::RdmApi::GetCash(name));
  CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
}

}  // namespace PrizeTests
