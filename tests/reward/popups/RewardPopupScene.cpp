#include "tests/reward/popups/RewardPopupScene.h"

#include "framework/assets/AssetManagerProvider.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/Time.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/PlovexConfig.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "ui/panels/PanelRegistration.h"

#include <filesystem>

namespace RewardPopupTests {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Services::StandInAdNetwork;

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

RdmNS::CanShowResult Decision(CurrencyName currency, RdmNS::PickCondition pick, float value) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, pick, RdmNS::CoinRuleType::Unknow, value);
}

void RewardPopupScene::SetUp() {
  AdsFixture::SetUp();
  _frameDelta = 1.f / 60.f;
  Engine::Services::StandInAdOptions options;
  options.loadLatencySeconds = 0.01;
  options.showSeconds = 30;
  options.autoFinish = false;
  _ads = std::make_shared<StandInAdNetwork>(options);
  Engine::Services::PlatformServices::Install(std::static_pointer_cast<Engine::Services::AdNetwork>(_ads));
  _store.emplace(_folder / "prefs.db");
  _binding.emplace(*_store);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  auto source = std::make_unique<ScriptedDecisions>();
  decisions = source.get();
  RdmSdkManager::InstallSource(std::move(source));

  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterPopupComponents(registry);

  // A loose asset folder: the built art and the shipped templates.
  const fs::path res = _folder / "res";
  const fs::path art = fs::path(NOTESWIPE_BINARY_DIR) / "gen-art/Textures";
  ASSERT_TRUE(fs::exists(art / "Reward/GiftBag_USD.png")) << "the data build draws the art first: " << art;
  fs::create_directories(res);
  fs::create_directory_symlink(art, res / "Textures");
  fs::create_directory_symlink(fs::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs", res / "Prefabs");
  _savedMode = Qorvin::AssetsConfigs::LoadAssetMode;
  _savedGameRes = Qorvin::AssetsConfigs::GameResPath;
  Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
  Qorvin::AssetsConfigs::GameResPath = res.string();

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  Qorvin::FrameworkEntry::Instance();
  _world->SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
  auto scenes = std::make_shared<Engine::InMemorySceneSource>();
  scenes->Add("GameMain", SceneJson);
  _world->SetSceneSource(scenes);
  _world->LoadScene("GameMain");
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");

  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();
  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject& currencies = GameObject::Create("CurrencyManager");
  currencies.SetActive(false);
  CurrencyManager& manager = currencies.AddComponent<CurrencyManager>();
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    CurrencyConfig config;
    config.currencyName = currency;
    manager.currencyConfigs.push_back(config);
  }
  currencies.SetActive(true);
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();

  PlovexNS::PlovexConfig config;
  config.mediationKey = "key";
  config.rewardPlacementId = "reward-unit";
  config.interstitialPlacementId = "inter-unit";
  config.bannePlacementId = "banner-unit";
  PlovexNS::PlovexAd::instance().Init(config);
  ads = Engine::Handle<PlovexNS::RdmSdkAdvertisement>(
      &GameObject::Create("Ads").AddComponent<PlovexNS::RdmSdkAdvertisement>());
  ASSERT_TRUE(RunUntil([] {
    return PlovexNS::PlovexAd::instance().HasReward() && PlovexNS::PlovexAd::instance().HasInterstitial();
  }));
}

void RewardPopupScene::TearDown() {
  PlovexNS::RdmSdkAdvertisement::RewardAction = nullptr;
  AdsFixture::TearDown();
  RdmSdkManager::InstallSource(nullptr);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  _binding.reset();
  _store.reset();
  Qorvin::AssetsConfigs::LoadAssetMode = _savedMode;
  Qorvin::AssetsConfigs::GameResPath = _savedGameRes;
}

bool RewardPopupScene::Offer(CurrencyName currency, RdmEventName eventName, RdmNS::PickCondition pick, float value) {
  decisions->next = Decision(currency, pick, value);
  return RdmSdkManager::TryToShowRewardPanel(currency, eventName, [this] { ++hides; });
}

RdmCollectRewardPanel& RewardPopupScene::Popup(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RdmCollectRewardPanel>(currency);
}

GameObject& RewardPopupScene::Child(CurrencyName currency, const std::string& path) {
  GameObject* found = Popup(currency).GetGameObject().FindChild(path);
  if (found == nullptr) throw std::out_of_range("no " + path + " in the popup of " + std::string(ToName(currency)));
  return *found;
}

float RewardPopupScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

void RewardPopupScene::Run(float seconds) {
  for (float t = 0.f; t < seconds - 1e-4f; t += _frameDelta) RunFrames(1, _frameDelta);
}

void RewardPopupScene::Tap(GameObject& object) {
  const Engine::Vector2 at = object.GetComponent<Engine::RectTransform>()->ScreenCenter();
  Engine::PointerInput::Current().PressAt(at.x, at.y);
  RunFrames(1, _frameDelta);
  Engine::PointerInput::Current().ReleaseAt(at.x, at.y);
  RunFrames(1, _frameDelta);
}

bool RewardPopupScene::VideoShowing() const {
  return _ads->ActiveShow() && _ads->ActiveShow()->kind == Engine::Services::AdKind::Rewarded;
}

void RewardPopupScene::EndVideo(bool watched) {
  const std::size_t closes = PlovexNS::Testing::CountLines("show reward close ");
  ASSERT_TRUE(watched ? _ads->FinishShow() : _ads->CloseShow());
  ASSERT_TRUE(RunUntil([&] { return PlovexNS::Testing::CountLines("show reward close ") > closes; }));
}

}  // namespace RewardPopupTests
