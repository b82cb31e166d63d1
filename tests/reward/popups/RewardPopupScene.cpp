/*
 * Builds the live scene the reward popup tests act on and takes it down again. SetUp works in
 * layers: preferences store, scripted decision source, component registrations, the scene from
 * JSON, then the runtime objects and the ads facade, ending with a wait until a rewarded and an
 * interstitial ad are both loaded. A test then calls Offer, which places a decision in the
 * scripted source and has RdmSdkManager ask for it; the popup is reached by currency through the
 * reusable panel manager. The redeem and currency managers keep state outside the fixture, so both
 * are reset at either end.
 */
#include "tests/reward/popups/RewardPopupScene.h"

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "ui/panels/PanelRegistration.h"

namespace RewardPopupTests {

using Engine::GameObject;

namespace {

// The popups over a game-like background, as the game scene layers them: the game canvas under
// the panel root's canvas.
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
  {"name": "Panels", "components": [
    {"type": "Canvas", "fields": {"worldCamera": {"ref": "PanelCamera"}}},
    {"type": "GraphicRaycaster"}, {"type": "Nubo.UIManager"}, {"type": "RdmReusePanelManager"}],
   "children": [
    {"template": "Reward/RdmCollectRewardPanel_USD"},
    {"template": "Reward/RdmCollectRewardPanel_Amazon"},
    {"template": "Reward/RdmCollectRewardPanel_GIFT"},
    {"name": "ShowInterPanel", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "ShowInterPanel"}],
     "children": [
      {"name": "Black", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.7]}}]},
      {"name": "CountDown", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [900, 300]}},
        {"type": "Text", "fields": {"text": "3", "fontSize": 160, "alignment": "MiddleCenter"}}]}]}]}]})";

}  // namespace

// The rule type stays Unknow, so tests vary just the currency, the pick condition and the value.
RdmNS::CanShowResult Decision(CurrencyName currency, RdmNS::PickCondition pick, float value) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, pick, RdmNS::CoinRuleType::Unknow, value);
}

void RewardPopupScene::SetUp() {
  RewardAdsScene::SetUp();
  // The binding is constructed on the store, so the store comes first here and goes last in
  // TearDown.
  _store.emplace(_folder / "prefs.db");
  _binding.emplace(*_store);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  auto source = std::make_unique<ScriptedDecisions>();
  // The raw pointer is taken before the move hands ownership to the manager. Offer writes through
  // it, so it may be used only while this source stays installed.
  decisions = source.get();
  RdmSdkManager::InstallSource(std::move(source));

  // The scene JSON names components by type string, such as "Nubo.UIManager", so the types are
  // registered before LoadScene looks them up.
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterPopupComponents(registry);

  // A loose asset folder: the built art and the shipped templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Reward/GiftBag_USD.png"));
  _assets.emplace(_folder / "res");

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  _assets->LoadScene(*_world, "GameMain", SceneJson);
  // A frame runs before the check, and the check makes sure that GameMain is the active scene
  // before the objects below are created.
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");

  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();
  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject& currencies = GameObject::Create("CurrencyManager");
  // The object stays inactive while its component is filled, so code that runs on activation finds
  // all three currency configurations and not an empty list.
  currencies.SetActive(false);
  CurrencyManager& manager = currencies.AddComponent<CurrencyManager>();
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    CurrencyConfig config;
    config.currencyName = currency;
    manager.currencyConfigs.push_back(config);
  }
  currencies.SetActive(true);
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();

  _facade.emplace();
  ads = _facade->Advertisement();
  // Ads become ready over several frames; without this wait a test could ask for a video before
  // there is one to show.
  ASSERT_TRUE(RunUntil([] {
    return PlovexNS::PlovexAd::instance().HasReward() && PlovexNS::PlovexAd::instance().HasInterstitial();
  }));
}

// The base class tears down while the store, source and assets still exist. If SetUp stopped early
// at an ASSERT, the resets here still work, because resetting an empty optional does nothing.
void RewardPopupScene::TearDown() {
  RewardAdsScene::TearDown();
  RdmSdkManager::InstallSource(nullptr);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  _binding.reset();
  _store.reset();
  _assets.reset();
}

// The decision must be set before the call, since the source answers with whatever `next` holds,
// and it stays there until the next Offer. `hides` adds up over a test: two popups offered and
// closed leave it at 2.
bool RewardPopupScene::Offer(CurrencyName currency, RdmEventName eventName, RdmNS::PickCondition pick, float value) {
  decisions->next = Decision(currency, pick, value);
  return RdmSdkManager::TryToShowRewardPanel(currency, eventName, [this] { ++hides; });
}

// One panel class serves all three templates, so the currency is what tells the popups apart.
RdmCollectRewardPanel& RewardPopupScene::Popup(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RdmCollectRewardPanel>(currency);
}

GameObject& RewardPopupScene::Child(CurrencyName currency, const std::string& path) {
  // A path that no longer matches the template ends in an exception naming the path and currency,
  // not in a null dereference.
  GameObject* found = Popup(currency).GetGameObject().FindChild(path);
  if (found == nullptr) throw std::out_of_range("no " + path + " in the popup of " + std::string(ToName(currency)));
  return *found;
}

float RewardPopupScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

}  // namespace RewardPopupTests
