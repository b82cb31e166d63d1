/*
 * Builds a playable scene for the flying-reward tests and gives them helpers to drive it frame by
 * frame. SetUp resets the static managers, installs a table of redeem answers, registers the
 * component types and loads a scene put together as JSON from two markdown fragments and a game
 * canvas; after that it adds the sdk objects and waits for a reward video. Tests fill the table
 * through `decisions`, then move time on with Run, RunUntilFlyer or OpenCards. TearDown takes the
 * table away and resets the same managers, so a test's answers and balances do not reach the next
 * one.
 */
#include "tests/reward/fly/FlyScene.h"

#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/currency/CurrencyRegistration.h"
#include "reward/fly/FlyRegistration.h"
#include "reward/popups/PopupRegistration.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RedeemRegistration.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/AdsFacadeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/reward/currency/FragmentScene.h"
#include "tests/reward/support/GameBackdrop.h"
#include "ui/panels/PanelRegistration.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace FlyTests {

namespace fs = std::filesystem;
using Engine::GameObject;
using nlohmann::json;

namespace {

// The ```json blocks of reward/fly/SceneFragment.md, in order.
std::vector<json> FlyFragmentBlocks() {
  // A file that does not open yields no lines and so no blocks; SceneJson turns that into an error
  // by its count check.
  std::ifstream file(fs::path(NOTESWIPE_SOURCE_DIR) / "reward/fly/SceneFragment.md");
  std::vector<json> blocks;
  std::string line, block;
  bool inBlock = false;
  while (std::getline(file, line)) {
    // Fences match the whole line, so one with trailing spaces does not count, and a block that is
    // never closed is dropped.
    if (!inBlock && line == "```json") {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      inBlock = false;
      blocks.push_back(json::parse(block));
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return blocks;
}

// The game canvas under the panel canvas, as the game scene layers them; the panel canvas in the
// game scene's order: the balance bar, the flyer and the cards, the reward popups, the coin
// overlay last.
std::string SceneJson() {
  const std::vector<json> currency = CurrencyTests::FragmentBlocks();
  const std::vector<json> fly = FlyFragmentBlocks();
  // The blocks are used by position below: of both fragments, 0 and 1 go under the panel canvas
  // and the later ones become root objects. The counts are checked first because indexing a vector
  // past its end is undefined.
  if (currency.size() != 4 || fly.size() != 3) throw std::runtime_error("a scene fragment lost its blocks");
  const json game = RewardTesting::GameCanvas({.width = 832, .height = 416, .catchesTaps = false});
  const json popups = {{"name", "RdmReusePanels"},
                       {"components", {RewardTesting::StretchedRect(), {{"type", "RdmReusePanelManager"}}}},
                       {"children",
                        {{{"template", "Reward/RdmCollectRewardPanel_USD"}},
                         {{"template", "Reward/RdmCollectRewardPanel_Amazon"}},
                         {{"template", "Reward/RdmCollectRewardPanel_GIFT"}}}}};
  // Depth 10 against GameCamera's 0 keeps the panels above the game.
  const json camera = {{"name", "PPCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 10}}}}}}};
  const json panels = {
      {"name", "PanelCanvas"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "Canvas"}, {"fields", {{"renderMode", "ScreenSpaceCamera"}, {"worldCamera", {{"ref", "PanelCanvas/PPCamera"}}}}}},
        {{"type", "GraphicRaycaster"}},
        {{"type", "Nubo.UIManager"}}}},
      {"children", {camera, currency[0], fly[0], fly[1], popups, currency[1]}}};
  const json gameCamera = {{"name", "GameCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"depth", 0}}}}}}};
  return json{{"objects", {gameCamera, game, panels, currency[2], currency[3], fly[2]}}}.dump();
}

}  // namespace

RdmNS::CanShowResult TableDecisions::ShowCollectWithEvent(const std::string& currency, const std::string& eventName) {
  // Counted before the lookup, so refused questions count as well.
  ++asked;
  const auto answer = answers.find({currency, eventName});
  return answer != answers.end() ? answer->second : RdmNS::CanShowResult::Fail("not found this event pop manager");
}

RdmNS::CanShowResult Answer(CurrencyName currency, float value, RdmNS::PickCondition pick) {
  return RdmNS::CanShowResult::Success(std::string(ToName(currency)), true, pick, RdmNS::CoinRuleType::Fixed, value);
}

void FlyScene::SetUp() {
  // The base goes first: the folder and the world used below come from it.
  RewardAdsScene::SetUp();
  _store.emplace(_folder / "prefs.db");
  // The binding refers to the store, so it is made after it and released before it in TearDown.
  _binding.emplace(*_store);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  auto source = std::make_unique<TableDecisions>();
  // Taken before the move, which leaves `source` empty. The manager owns the table from then on.
  decisions = source.get();
  RdmSdkManager::InstallSource(std::move(source));

  // The scene JSON names components by type, so the types are registered before it is loaded.
  Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Global();
  Engine::RegisterUIComponents(registry);
  Engine::RegisterEffectComponents(registry);
  Nubo::RegisterPanelComponents(registry);
  PlovexNS::RegisterAdsFacadeComponents(registry);
  RegisterCurrencyComponents(registry);
  RegisterRedeemFacadeComponents(registry);
  RegisterPopupComponents(registry);
  RegisterFlyComponents(registry);

  // A loose asset folder: the built art and the checked-in templates.
  ASSERT_TRUE(RewardTesting::LooseRewardAssets::ArtBuilt("Reward/ChooseFourCardBack.png"));
  _assets.emplace(_folder / "res");

  Engine::UIScreen::SetSize({1080.f, 1920.f});
  _assets->LoadScene(*_world, "GameMain", SceneJson());
  RunFrames(1, _frameDelta);
  ASSERT_EQ(_world->ActiveScene().name, "GameMain");
  ASSERT_NE(FlyRewardManager::Instance(), nullptr);

  GameObject::Create("Dispatcher").AddComponent<PlovexNS::MainThreadDispatcher>();
  GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  _facade.emplace();
  ads = _facade->Advertisement();
  // Closing a popup offers no interstitial here: the scene has no notice panel.
  ads->checkAvailableUpdate = false;
  ads->isInterAvailable = false;
  ASSERT_TRUE(RunUntil([] { return PlovexNS::PlovexAd::instance().HasReward(); }));
  // The timer counted while the ads loaded; each test starts from a fresh count.
  Manager().showFlyTimer = 0.f;
  // Taken right after the timer's reset, so SinceStart and showFlyTimer count from the same
  // moment.
  _start = Engine::Time::ScaledTime();
}

void FlyScene::TearDown() {
  // The base is torn down while the store and the assets still exist.
  RewardAdsScene::TearDown();
  // The manager gives up the table here; `decisions` must not be used afterwards.
  RdmSdkManager::InstallSource(nullptr);
  RdmSdkManager::ResetForNewRun();
  CurrencyManager::ResetForNewRun();
  _binding.reset();
  _store.reset();
  _assets.reset();
}

void FlyScene::AnswerDefinitions(const std::vector<std::pair<CurrencyName, float>>& amounts) {
  const std::vector<ChooseFourRewardData>& definitions = Manager().dataList;
  // Fewer amounts than definitions are fine: the rest get no answer from here. A failure leaves
  // only this helper, not the calling test.
  ASSERT_GE(definitions.size(), amounts.size());
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    // The key is what the definition asks for, the answer what it pays, and the two currencies may
    // differ. Definitions with the same currency and occasion would share one entry, the last
    // amount winning.
    decisions->answers[{std::string(ToName(definitions[i].currencyName)), std::string(ToName(definitions[i].eventName))}] =
        Answer(amounts[i].first, amounts[i].second);
  }
}

bool FlyScene::OfferPopup(CurrencyName currency, float value) {
  // The answer must be in the table before the facade is asked, under the same occasion.
  decisions->answers[{std::string(ToName(currency)), "LevelPP"}] = Answer(currency, value);
  return RdmSdkManager::TryToShowRewardPanel(currency, RdmEventName::LevelPP);
}

RdmFlyPanel& FlyScene::Flyer() { return RdmFlyPanel::Panel(); }
ChooseFourRewardPanel& FlyScene::Cards() { return ChooseFourRewardPanel::Panel(); }

ChooseFourRewardBtnUI& FlyScene::Card(std::size_t index) {
  // An index past the list throws out_of_range from at(); an empty handle gets the same exception
  // type below.
  ChooseFourRewardBtnUI* card = Cards().btnUis.at(index).Get();
  if (card == nullptr) throw std::out_of_range("no card " + std::to_string(index));
  return *card;
}

RdmCollectRewardPanel& FlyScene::Popup(CurrencyName currency) {
  return RdmReusePanelManager::GetPanel<RdmCollectRewardPanel>(currency);
}

double FlyScene::SinceStart() const { return Engine::Time::ScaledTime() - _start; }

float FlyScene::Cash(CurrencyName currency) { return RdmNS::RdmApi::GetCash(std::string(ToName(currency))); }

void FlyScene::Run(float seconds, float step) {
  const float frame = step > 0.f ? step : _frameDelta;
  // The small slack absorbs the rounding of the summed steps, so 0.5 s is 30 frames and not 31. A
  // length between frames rounds up: 0.04 s runs 3.
  for (float t = 0.f; t < seconds - 1e-4f; t += frame) RunFrames(1, frame);
}

bool FlyScene::RunUntilFlyer(float seconds, float step) {
  // The flyer is looked at before the first frame and again after the last. The step must be above
  // 0, or the time never advances.
  for (float t = 0.f; t < seconds; t += step) {
    if (Flyer().isShowIng) return true;
    RunFrames(1, step);
  }
  return Flyer().isShowIng;
}

void FlyScene::OpenCards() {
  if (!Flyer().isShowIng) {
    // Puts the timer at its limit, so one frame brings the flyer without the long wait.
    Manager().showFlyTimer = FlyRewardManager::ShowFlyAfterSeconds;
    RunFrames(1, _frameDelta);
  }
  // A flyer that is shrinking away still has isShowIng set but no longer flies, and a tap on it
  // would open nothing.
  ASSERT_TRUE(Flyer().IsFlying());
  // The item starts at scale 0 and needs time to grow before it can be tapped.
  Run(0.5f);
  Tap(Flyer().FlyItemBtn->GetGameObject());
  ASSERT_TRUE(Cards().isShowIng);
  Run(5.f);
}

}  // namespace FlyTests
