/*
 * Builds a headless game scene with the submission screens and drives it as a player would. SetUp
 * starts a local redeem service, points the SDK at it, registers the component types, loads the
 * scene from JSON and then creates the managers the screens talk to. Taps and typing go through
 * the shared pointer and text input and take effect as Run steps frames. OpenCashOut chains the
 * account form, the redeem request and the result box, and its callbacks leave their outcome in
 * answers, answeredId and failure, which WaitForAnswer and the tests read.
 */
#include "tests/reward/submit/SubmitScene.h"

#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "reward/submit/SubmitRegistration.h"
#include "sdk/redeem/RdmSettings.h"
#include "ui/panels/PanelRegistration.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace SubmitTests {

namespace fs = std::filesystem;
using Engine::GameObject;

namespace {

// The game scene's layering: the game canvas under the panel root, whose per-currency notices sit
// under the reusable panel manager before the single forms, the result box last.
constexpr const char* SceneJson = R"({"objects": [
  {"name": "GameCamera", "components": [{"type": "Camera", "fields": {"depth": 0}}]},
  {"name": "Game", "components": [{"type": "Canvas", "fields": {"worldCamera": {"ref": "GameCamera"}}}],
   "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"sprite": {"asset": "GameBg/1"}}}]},
    {"name": "Note", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [960, 480], "anchoredPosition": [0, -520]}},
      {"type": "Image", "fields": {"sprite": {"asset": "Money/1"}}}]}]},
  {"name": "PanelCamera", "components": [{"type": "Camera", "fields": {"depth": 10}}]},
  {"name": "PanelCanvas", "components": [
    {"type": "Canvas", "fields": {"worldCamera": {"ref": "PanelCamera"}}},
    {"type": "GraphicRaycaster"}, {"type": "Nubo.UIManager"}],
   "children": [
    {"name": "RdmReusePanels", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "RdmReusePanelManager"}],
     "children": [
      {"template": "Reward/RedeemCashNotEnoughPanel_USD"},
      {"template": "Reward/RedeemCashNotEnoughPanel_Amazon"},
      {"template": "Reward/RedeemCashNotEnoughPanel_GIFT"},
      {"template": "Reward/RedeemRulesPanel_USD"},
      {"template": "Reward/RedeemRulesPanel_Amazon"},
      {"template": "Reward/RedeemRulesPanel_GIFT"}]},
    {"template": "Reward/SubmitAccountInfoPanel"},
    {"template": "Reward/SubmitAddressInfoPanel"},
    {"template": "Reward/SubmitResultPanel"}]}]})";

}  // namespace

// The order matters: the service must exist before its address goes into the settings, the
// component types before the scene that names them, and the SDK and managers before the module
// opens. A failed ASSERT returns early, and googletest then skips the test body but still runs
// TearDown.
void SubmitScene::SetUp() {
  TaskFixture::SetUp();
  world.emplace();
  // A stand-in that reviews the payout details and the balance but not the item's conditions.
  const fs::path rules = folder.Path() / "review_rules.json";
  // The temporary stream closes at the end of this statement, so the rules are fully written
  // before the service is given the file.
  std::ofstream(rules) << R"({"requireConditions": false})";
  // Drops the service the base fixture may hold, so that one with the rules file can take its
  // place.
  service.reset();
  Services::RedeemServiceOptions options;
  options.rulesFile = rules;
  service.emplace(options);
  RdmNS::RdmSettings settings;
  // Read from the new service, because the address of the one just dropped would no longer answer.
  settings.serverUrl = service->BaseUrl();
  settings.dataFolder = folder.Path() / "rdm";
  // Short limits keep a request that gets no answer from holding up a test for long.
  settings.getTimeoutSeconds = 2;
  settings.postTimeoutSeconds = 2;
  RdmNS::RdmSdk::Configure(settings);

  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterSubmitComponents(registry);
  // These static resets run here and again in TearDown, so that what one test left in the managers
  // does not reach the next.
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Submit/FormBack_USD.png"));
  _assets.emplace(folder.Path() / "res");

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  _assets->LoadScene(*world, "Submit", SceneJson);
  Testing::RunFrames(*world, 1, Frame);
  ASSERT_EQ(world->ActiveScene().name, "Submit");

  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject& currencies = GameObject::Create("CurrencyManager");
  // The object stays inactive while its three currency configurations are added, so the manager
  // becomes active with a complete list.
  currencies.SetActive(false);
  CurrencyManager& manager = currencies.AddComponent<CurrencyManager>();
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    CurrencyConfig config;
    config.currencyName = currency;
    manager.currencyConfigs.push_back(config);
  }
  currencies.SetActive(true);
  GameObject::Create("RdmRedeemManager").AddComponent<RdmRedeemManager>();
  OpenModule();
  Run(Frame);
  // OpenCashOut dereferences the instance without a check, so its absence has to stop the test
  // here.
  ASSERT_NE(RdmRedeemManager::Instance(), nullptr);
}

void SubmitScene::TearDown() {
  // The world can be missing when SetUp failed early, and TearDown runs even then.
  if (world) {
    Engine::TextInput::Current().Clear();
    RdmSdkManager::ResetForNewRun();
    CurrencyManager::ResetForNewRun();
  }
  // The world goes before the assets, so its objects are destroyed while the sprites and templates
  // they came from still exist.
  world.reset();
  _assets.reset();
  TaskFixture::TearDown();
}

// Always runs whole frames. Run(0.1f) gives six: t reaches about 0.1 after the sixth step, and the
// small margin keeps rounding in the sum from adding a seventh. Run(Frame) gives exactly one, and
// zero seconds none.
void SubmitScene::Run(float seconds) {
  for (float t = 0.f; t < seconds - 1e-4f; t += Frame) Testing::RunFrames(*world, 1, Frame);
}

// Press and release are given a frame each, so the UI sees them as two separate events. The object
// needs a RectTransform, since its centre is read without a check.
void SubmitScene::Tap(GameObject& object) {
  const Engine::Vector2 at = object.GetComponent<Engine::RectTransform>()->ScreenCenter();
  Engine::PointerInput::Current().PressAt(at.x, at.y);
  Run(Frame);
  Engine::PointerInput::Current().ReleaseAt(at.x, at.y);
  Run(Frame);
}

// Type names no field: the text goes to the one that has the focus, so the tap has to come first.
void SubmitScene::TypeInto(Engine::InputField& field, const std::string& text) {
  Tap(field.GetGameObject());
  Engine::TextInput::Current().Type(text);
  Run(Frame);
}

// The tap gives the field the focus that the backspaces need. Their number follows the field's own
// text, so an empty field gets none.
void SubmitScene::Clear(Engine::InputField& field) {
  Tap(field.GetGameObject());
  for (std::size_t i = 0; i < field.GetText().size(); ++i) Engine::TextInput::Current().Backspace();
  Run(Frame);
}

float SubmitScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

// Credits the SDK's balance, the one Cash reads, and then brings the displayed balance in line, so
// a test starts with both equal.
void SubmitScene::Credit(CurrencyName currency, float value) {
  RdmNS::RdmApi::AddCashWithType(RdmNS::CoinRuleType::Fixed, std::string(ToName(currency)), value);
  CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
}

const RdmNS::RdmItem& SubmitScene::Item(CurrencyName currency, std::size_t index) {
  const RdmNS::RdmItem* item = RdmSdkManager::GetTargetRdmItem(currency, index);
  // A bad index becomes a named test failure here instead of a null dereference in the caller.
  if (item == nullptr) throw std::out_of_range("the stand-in lists no such item");
  return *item;
}

SubmitAccountInfoPanel& SubmitScene::ShowAccountForm(CurrencyName currency) {
  SubmitAccountInfoPanel& form = SubmitAccountInfoPanel::ShowPanel(currency);
  form.OnPanelHide([this](const std::any& arg) { accountHides.push_back(arg); });
  return form;
}

void SubmitScene::OpenCashOut(CurrencyName currency, const RdmNS::RdmItem& item) {
  // The item is captured by value, because the form closes and the service answers frames later,
  // when the caller's reference may be gone.
  SubmitAccountInfoPanel::ShowPanel(currency).OnPanelHide([this, currency, item](const std::any& arg) {
    const auto* account = std::any_cast<RedeemAccount>(&arg);
    // Any argument other than an account, such as the empty one of a closed form, submits nothing,
    // and answers stays as it was.
    if (account == nullptr) return;
    RdmRedeemManager& manager = *RdmRedeemManager::Instance();
    // Stored first, because the request below reads the account back through GetAccount.
    manager.SetAccount(currency, account->account, account->email);
    manager.SubmitRedeemRequest(
        manager.GetAccount(currency), item,
        [this, currency](const std::string& reviewId, std::int32_t timestamp) {
          // Counted for success and failure alike and not reset here, so a test that starts a
          // second cash-out sets it back to 0 before it waits again.
          ++answers;
          answeredId = reviewId;
          CurrencyManager::SyncTheDisplayCurrencyToTrue(currency);
          SubmitResultPanel::ShowPanel(currency, SubmitResultType::SubmitSuccess, timestamp);
        },
        [this, currency, item](std::int64_t, const std::string& message) {
          ++answers;
          failure = message;
          // The outcome shown is derived from the item, while the message itself is only kept in
          // failure for the test to read.
          SubmitResultPanel::ShowPanel(currency, FailedSubmissionResult(item));
        });
  });
}

// Steps frames until a callback has run; the result is false if RunFramesUntil gives up first.
bool SubmitScene::WaitForAnswer() {
  return Testing::RunFramesUntil(*world, [this] { return answers > 0; }, Frame);
}

}  // namespace SubmitTests
