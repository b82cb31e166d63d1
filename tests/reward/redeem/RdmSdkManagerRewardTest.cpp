// The facade's reward paths with a scripted redeem module (status and decisions pinned), the real
// module's store for crediting, stand-in panels under the names the game's screens carry, and the
// ads module's stand-ins for videos.
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmReUsePanelMark.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include "platform/engine/Time.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIScreen.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIPanel.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for the screens, under the class names the facade looks for.
class RdmCollectRewardPanel : public Nubo::UIPanel {};
class RdmWalletDetailPanel : public Nubo::UIPanel {};
class RdmEntryCenterPanel : public Nubo::UIPanel {};
class LoadingPanel : public Nubo::UIPanel {};

namespace {

using Engine::GameObject;
using PlovexNS::Testing::AdsFixture;

// Answers with whatever status and decision the test has pinned, and records the questions it was
// asked. Starting it does not open it: the test plays the opening by calling the kept success
// callback.
class ScriptedDecisions final : public RdmSdkManager::Source {
 public:
  RdmNS::RdmStatus status = RdmNS::RdmStatus::RDM_OPEN;
  RdmNS::CanShowResult next;
  std::vector<std::string> asked;
  std::optional<RdmNS::OpenRdmSuccess> open;

  // The failure callback is dropped, as these tests play only successful opens. A value in open is
  // how a test sees that the facade started the module.
  void Init(const RdmNS::InitInfo&, RdmNS::OpenRdmSuccess success, RdmNS::OpenRdmFail) override {
    open = std::move(success);
    status = RdmNS::RdmStatus::INITING;
  }
  RdmNS::RdmStatus Status() const override { return status; }
  RdmNS::CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName) override {
    // Currency and event are joined by a space, so an Amazon request for LevelAM is recorded as
    // "Amazon LevelAM".
    asked.push_back(currency + " " + eventName);
    return next;
  }
};

// Builds a decision that allows the reward; refusals are made with CanShowResult::Fail instead.
RdmNS::CanShowResult Decision(const char* currency, RdmNS::PickCondition pick, float value) {
  RdmNS::CanShowResult result;
  result.currency = currency;
  result.canShow = true;
  result.pickCondition = pick;
  result.value = value;
  return result;
}

class RdmSdkManagerRewardTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    WriteConfig(DefaultConfig());
    // The store comes first because the binding is made from it, and TearDown releases the two in
    // the opposite order.
    _store.emplace(_folder / "prefs.db");
    _binding.emplace(*_store);
    RdmSdkManager::ResetForNewRun();
    auto source = std::make_unique<ScriptedDecisions>();
    // The raw pointer is taken before ownership moves to the facade. It serves the test body and
    // must not be used once TearDown has replaced the source.
    decisions = source.get();
    RdmSdkManager::InstallSource(std::move(source));
  }
  void TearDown() override {
    // The base fixture is torn down while the scripted source and the preferences are still in
    // place; they are removed after it.
    AdsFixture::TearDown();
    RdmSdkManager::InstallSource(nullptr);
    RdmSdkManager::ResetForNewRun();
    _binding.reset();
    _store.reset();
  }

  // The game scene's reward objects: the module's component, the facade, the panels.
  void StartScene() {
    GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
    GameObject& currencies = GameObject::Create("CurrencyManager");
    currencies.SetActive(false);  // configured before it wakes
    auto& currencyManager = currencies.AddComponent<CurrencyManager>();
    for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
      currencyManager.currencyConfigs.push_back(CurrencyConfig{.currencyName = currency});
    }
    currencies.SetActive(true);
    GameObject& panels = GameObject::Create("Panels");
    GameObject& reuse = GameObject::Create("RdmReusePanels");
    reuse.SetParent(&panels);
    // The order of this loop fixes the indices the tests use: popups[0] is USD and popups[1] is
    // Amazon. There is no GIFT popup.
    for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon}) {
      GameObject& popup = GameObject::Create(std::string("Popup") + std::string(ToName(currency)));
      popup.SetParent(&reuse);
      popup.SetActive(false);
      popup.AddComponent<RdmReUsePanelMark>().currencyName = currency;
      popups.push_back(&popup.AddComponent<RdmCollectRewardPanel>());
    }
    GameObject& wallet = GameObject::Create("WalletUSD");
    wallet.SetParent(&reuse);
    wallet.SetActive(false);
    wallet.AddComponent<RdmReUsePanelMark>().currencyName = CurrencyName::USD;
    this->wallet = &wallet.AddComponent<RdmWalletDetailPanel>();
    GameObject& strip = GameObject::Create("EntryStrip");
    strip.SetParent(&panels);
    strip.SetActive(false);
    this->strip = &strip.AddComponent<RdmEntryCenterPanel>();
    GameObject& loading = GameObject::Create("LoadingPanel");
    loading.SetParent(&panels);
    loading.SetActive(false);
    this->loading = &loading.AddComponent<LoadingPanel>();
    // The two managers are added once the panels exist, because the registry is built over panels
    // already in the hierarchy.
    reuse.AddComponent<RdmReusePanelManager>();
    panels.AddComponent<Nubo::UIManager>();
    GameObject::Create("Plovex").AddComponent<PlovexNS::Plovex>();
    // The facade comes last, when the panels, their managers and the ads module are already there,
    // and one frame runs before the test goes on.
    manager = &GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
    RunFrames(1);
  }

  ScriptedDecisions* decisions = nullptr;
  std::vector<RdmCollectRewardPanel*> popups;
  RdmWalletDetailPanel* wallet = nullptr;
  RdmEntryCenterPanel* strip = nullptr;
  LoadingPanel* loading = nullptr;
  RdmSdkManager* manager = nullptr;

 private:
  // The binding is declared after the store, so plain member destruction would also drop the
  // binding first.
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
};

TEST_F(RdmSdkManagerRewardTest, APopupDecisionOpensThatCurrencysPopupAndItsHideRunsTheCallerOnce) {
  StartScene();
  decisions->next = Decision("Amazon", RdmNS::PickCondition::doubleRule, 0.3f);
  int hidden = 0;
  EXPECT_TRUE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::Amazon, RdmEventName::LevelAM, [&] { ++hidden; }));
  // The module is asked exactly once, with the enum values turned into their names.
  EXPECT_EQ(decisions->asked, (std::vector<std::string>{"Amazon LevelAM"}));
  RdmCollectRewardPanel& amazon = *popups[1];
  ASSERT_TRUE(amazon.isShowIng);
  EXPECT_FALSE(popups[0]->isShowIng);
  // The popup receives the event first and the whole decision second. any_cast throws on any other
  // type, so a change to what the facade passes shows up here.
  ASSERT_EQ(amazon.Args.size(), 2u);
  EXPECT_EQ(std::any_cast<RdmEventName>(amazon.Args[0]), RdmEventName::LevelAM);
  EXPECT_FLOAT_EQ(std::any_cast<RdmNS::CanShowResult>(amazon.Args[1]).value, 0.3f);
  EXPECT_EQ(hidden, 0);
  amazon.Hide({});
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(RdmNS::RdmApi::GetCash("Amazon"), 0.f) << "showing pays nothing; the popup collects";
}

TEST_F(RdmSdkManagerRewardTest, ANopopDecisionPaysAtOnceAndNeverRunsTheHideCallback) {
  StartScene();
  // With nopop no panel opens, so there is no hide to wait for: the 0.5 goes straight to the
  // stored cash and the caller's callback stays unused.
  decisions->next = Decision("USD", RdmNS::PickCondition::nopop, 0.5f);
  bool hidden = false;
  EXPECT_TRUE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::FlyPP1, [&] { hidden = true; }));
  EXPECT_FLOAT_EQ(RdmNS::RdmApi::GetCash("USD"), 0.5f);
  for (const auto* popup : popups) EXPECT_FALSE(popup->isShowIng);
  // The extra frames give a late callback time to show itself before the check.
  RunFrames(20);
  EXPECT_FALSE(hidden);
}

TEST_F(RdmSdkManagerRewardTest, RefusalsAndAClosedModuleOpenNothingAndKeepTheEarlierCallback) {
  StartScene();
  // A direct decision opens the popup as well, and its callback is the one that the refused
  // request below must leave alone.
  decisions->next = Decision("USD", RdmNS::PickCondition::direct, 1.f);
  int firstHidden = 0;
  ASSERT_TRUE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::FreePP, [&] { ++firstHidden; }));

  // The first popup is still showing when the status changes, so hiding it later reveals which
  // callback is stored.
  decisions->status = RdmNS::RdmStatus::INITING;
  bool closedCalled = false;
  EXPECT_FALSE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::LevelPP, [&] { closedCalled = true; }));
  EXPECT_EQ(decisions->asked.size(), 1u) << "a module that is not open is not asked";
  popups[0]->Hide({});
  EXPECT_EQ(firstHidden, 1) << "the refused request did not replace the stored callback";
  EXPECT_FALSE(closedCalled);

  // Now the module is open and is asked, but it says no. The USD popup was hidden above, so
  // neither popup may be showing at the end.
  decisions->status = RdmNS::RdmStatus::RDM_OPEN;
  decisions->next = RdmNS::CanShowResult::Fail("block by rate 50 30");
  EXPECT_FALSE(RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::LevelPP, [] {}));
  for (const auto* popup : popups) EXPECT_FALSE(popup->isShowIng);
}

TEST_F(RdmSdkManagerRewardTest, TheFirstOpenOfAnInstallShowsTheStripAndTheCashWalletLaterOpensOnlyTheStrip) {
  // The module must look unstarted before the scene is made, or the facade would have no start to
  // perform.
  decisions->status = RdmNS::RdmStatus::NOT_INIT;
  StartScene();
  EXPECT_TRUE(loading->isShowIng) << "the facade covers the module's start with the loading panel";
  // Frames run until the facade has called Init, which leaves the success callback in open.
  ASSERT_TRUE(RunUntil([&] { return decisions->open.has_value(); })) << "the attribution starts the module";
  RdmNS::RdmConfig config;
  config.isSuccess = true;
  (*decisions->open)(config);
  // FirstOpenRdm is not yet stored, so this open shows both panels and then stores 1.
  EXPECT_TRUE(strip->isShowIng);
  EXPECT_TRUE(wallet->isShowIng);
  EXPECT_EQ(Engine::Prefs::GetInt("FirstOpenRdm", 0), 1);

  // Both panels are hidden by hand, so whatever shows after the second call was opened by that
  // call. The stored 1 now keeps the wallet closed.
  strip->Hide({});
  wallet->Hide({});
  (*decisions->open)(config);
  EXPECT_TRUE(strip->isShowIng);
  EXPECT_FALSE(wallet->isShowIng);
}

TEST_F(RdmSdkManagerRewardTest, AGameSceneMadeAfterTheAttributionTakesTheKnownOne) {
  decisions->status = RdmNS::RdmStatus::NOT_INIT;
  StartScene();
  ASSERT_TRUE(RunUntil([&] { return decisions->open.has_value(); }));
  // Only the facade's object goes. The ads module stays and still holds the attribution it
  // received.
  GameObject::DestroyImmediate(Engine::Handle<GameObject>(&manager->GetGameObject()));
  // Init filled open during the first start, so it is cleared to make sure a value seen later
  // comes from the new facade.
  decisions->open.reset();
  decisions->status = RdmNS::RdmStatus::NOT_INIT;  // as if the module had not started

  // The new component is not stored in manager, which still points at the destroyed one and must
  // not be used from here on.
  GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  RunFrames(2);
  EXPECT_TRUE(decisions->open.has_value()) << "the reloaded scene starts the module from the known attribution";
}

TEST_F(RdmSdkManagerRewardTest, AVideoRunsItsCallbackOnlyWhenWatchedToTheEnd) {
  StartScene();
  GameObject::Create("RdmSdkAdvertisement").AddComponent<PlovexNS::RdmSdkAdvertisement>();
  // A request needs a loaded video, so the test waits for one before asking.
  ASSERT_TRUE(RunUntil([] { return PlovexNS::RdmSdkAdvertisement::instance()->HasRewardVideo(); }));
  int finished = 0;
  RdmSdkManager::TryToShowRewardVideo(RdmEventName::LevelPP, [&] { ++finished; });
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value(); }));
  ASSERT_TRUE(_ads->CloseShow()) << "closed before the end";
  // Waits until the game's clock runs again after the video, then steps five more frames so that a
  // stray callback would be counted.
  ASSERT_TRUE(RunUntil([] { return Engine::Time::TimeScale() > 0.f; }));
  RunFrames(5);
  EXPECT_EQ(finished, 0);

  ASSERT_TRUE(RunUntil([] { return PlovexNS::RdmSdkAdvertisement::instance()->HasRewardVideo(); }));
  // Both requests raise the same counter, so a final count of 2 would mean that the abandoned
  // request's callback had run as well.
  RdmSdkManager::TryToShowRewardVideo(RdmEventName::LevelPP, [&] { ++finished; });
  ASSERT_TRUE(RunUntil([&] { return _ads->ActiveShow().has_value(); }));
  ASSERT_TRUE(_ads->FinishShow());
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  RunFrames(5);
  EXPECT_EQ(finished, 1);
}

TEST_F(RdmSdkManagerRewardTest, RatioIsHeightOverWidthFixedAtTheFirstRead) {
  struct Case {
    float width, height, ratio;
  };
  // Portrait sizes give 1920 / 1080 = 1.7777778 and 2048 / 1536 = 1.3333334. The ratio is kept
  // after the first read, so without the reset the second case would still see the first one's
  // value.
  for (const Case c : {Case{1080, 1920, 1.7777778f}, Case{1536, 2048, 1.3333334f}}) {
    RdmSdkManager::ResetForNewRun();
    Engine::UIScreen::SetSize({c.width, c.height});
    EXPECT_FLOAT_EQ(RdmSdkManager::Ratio(), c.ratio);
    // A square screen would give 1, so a fresh calculation could not pass for the kept ratio.
    Engine::UIScreen::SetSize({1000, 1000});
    EXPECT_FLOAT_EQ(RdmSdkManager::Ratio(), c.ratio) << "not read again";
  }
}

}  // namespace
