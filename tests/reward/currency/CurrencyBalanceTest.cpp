// The two balances and the labels that show them, on the scene of the scene fragment with the
// real redeem module component and the preferences store on disk.
#include "tests/reward/currency/CurrencyScene.h"

#include "platform/engine/FieldContext.h"
#include "reward/currency/CurrencyConfigField.h"
#include "reward/currency/RdmCurrencyBalanceUpdater.h"

#include <stdexcept>

namespace {

using CurrencyTests::CurrencyScene;

// Checks the true and the display balance of each currency, the labels that follow the display,
// and the reading of the currency configurations. Crediting changes the true balance alone; a sync
// or a display addition then notifies the subscribed labels. Tests build their own CurrencyScene
// in the fixture's folder, where the store on disk lets a second scene find what an earlier one
// saved. Managers are looked up through static calls, so a scene must be loaded before balances or
// configurations are used. The last test reads JSON alone and needs no scene.
class CurrencyBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
    folder = GameTests::TestFolder("currency");
  }
  void TearDown() override { Engine::Log::SetStderr(true); }

  std::filesystem::path folder;
};

TEST_F(CurrencyBalanceTest, TheFragmentSceneBuildsCleanlyWithEveryCurrencyConfigured) {
  CurrencyScene scene(folder);
  scene.Load();
  // Covers what was logged since SetUp cleared the log. Warnings pass; each error is reported with
  // its text.
  for (const auto& entry : Engine::Log::Recent()) {
    EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.text;
  }
  ASSERT_NE(CurrencyManager::Instance(), nullptr);
  ASSERT_NE(CurrencyCollectManager::Instance(), nullptr);
  const struct {
    CurrencyName currency;
    RedeemTaskType task;
    const char* picture;
  } expected[] = {{CurrencyName::USD, RedeemTaskType::Task, "usdcoin"},
                  {CurrencyName::Amazon, RedeemTaskType::CountDownTask, "amazoncoin"},
                  {CurrencyName::GIFT, RedeemTaskType::Task, "giftcoin"}};
  for (const auto& want : expected) {
    const CurrencyConfig config = CurrencyManager::GetCurrencyConfig(want.currency);
    EXPECT_EQ(config.currencyName, want.currency);
    EXPECT_EQ(config.redeemTaskType, want.task) << ToName(want.currency);
    // Stops the test here if the picture is missing, since the next line reads its name.
    ASSERT_NE(config.collectSprite, nullptr) << ToName(want.currency);
    EXPECT_NE(config.collectSprite->Name().find(want.picture), std::string::npos) << config.collectSprite->Name();
  }
  EXPECT_EQ(CurrencyManager::GetCurrencyConfig("Amazon").currencyName, CurrencyName::Amazon);
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 0");
  EXPECT_EQ(CurrencyScene::Label("AmazonBalance"), "$ 0");
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "0 pcs");
}

TEST_F(CurrencyBalanceTest, CreditingAloneLeavesTheLabelsUntilTheDisplayIsSynced) {
  CurrencyScene scene(folder);
  scene.Load();
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("USD", 2.5f));
  // Several frames pass to show that no per-frame update carries the true balance over to the
  // display.
  scene.Frames(3);
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::USD), 2.5f);
  EXPECT_FLOAT_EQ(CurrencyManager::GetDisplayCash(CurrencyName::USD), 0.f);
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 0");

  CurrencyManager::SyncTheDisplayCurrencyToTrue(CurrencyName::Amazon);
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 0") << "a sync touches its own currency only";
  CurrencyManager::SyncTheDisplayCurrencyToTrue(CurrencyName::USD);
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 2.50");
  EXPECT_EQ(CurrencyScene::Label("AmazonBalance"), "$ 0");
}

TEST_F(CurrencyBalanceTest, ANewLabelShowsTheTrueBalanceAtOnceAndFollowsTheDisplayUntilDestroyed) {
  CurrencyScene scene(folder);
  scene.Load();
  CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("GIFT", 7.f));
  // Without this the display entry could still hold the 0 from before the credit, and the new
  // label would have that to show instead of 7.
  CurrencyManager::CurrencyDisplayDict().erase(CurrencyName::GIFT);  // none recorded, as after a restart

  Engine::GameObject& object = Engine::GameObject::Create("Label", Engine::GameObject::Find("PanelCanvas"));
  // Inactive while it is put together, so that currencyName is set before the updater starts;
  // activating the object then makes it write its text.
  object.SetActive(false);
  object.AddComponent<Engine::RectTransform>();
  Engine::Text& text = object.AddComponent<Engine::Text>();
  object.AddComponent<RdmCurrencyBalanceUpdater>().currencyName = CurrencyName::GIFT;
  object.SetActive(true);
  // This label has no format of its own and shows the default "$ ", while the scene's GIFT label
  // is set up with "pcs".
  EXPECT_EQ(text.GetText(), "$ 7") << "written when the component is made, before any frame";

  // 7 + 0.25 = 7.25. The scene's label, last written as 0, catches up through the same
  // notification.
  CurrencyManager::AddDisplayCurrency(CurrencyManager::GetCurrencyConfig(CurrencyName::GIFT), 0.25f);
  EXPECT_EQ(text.GetText(), "$ 7.25");
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "7.25 pcs") << "every label of the currency follows";
  const Engine::Signal<float>& subscribers = CurrencyManager::CurrencyUpdateActionDict().at(CurrencyName::GIFT);
  EXPECT_EQ(subscribers.Size(), 2u);
  // Destroyed immediately, so the subscription is gone by the next line without running a frame.
  Engine::GameObject::DestroyImmediate(object.Self());
  EXPECT_EQ(subscribers.Size(), 1u) << "the destroyed label is no longer called";
  CurrencyManager::AddDisplayCurrency(CurrencyManager::GetCurrencyConfig(CurrencyName::GIFT), 0.25f);
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "7.50 pcs");
}

TEST_F(CurrencyBalanceTest, AfterARestartTheLabelsBeforeTheRedeemModuleShowTheStoredBalance) {
  {
    // The inner block destroys the first scene before the second is made, so the balances below
    // can only come from the store.
    CurrencyScene first(folder);
    first.Load();
    CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("USD", 3.f));
    CurrencyManager::AddTrueCurrency(CurrencyScene::Reward("GIFT", 12.f));
    first.Frames(1);  // the store commits at the end of the frame
  }
  CurrencyScene second(folder);
  second.Load();
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::USD), 3.f);
  // Neither a sync nor a credit has happened in this scene: the label takes the stored balance
  // while loading.
  EXPECT_EQ(CurrencyScene::Label("USDBalance"), "$ 3");
  EXPECT_EQ(CurrencyScene::Label("GIFTBalance"), "12 pcs");
  EXPECT_EQ(CurrencyScene::Label("AmazonBalance"), "$ 0");
}

TEST_F(CurrencyBalanceTest, UnknownCurrenciesAreErrorsForTheCallerAndCreditNothing) {
  CurrencyScene scene(folder);
  // Has to come before Load, which creates the manager.
  EXPECT_THROW(CurrencyManager::GetCurrencyConfig(CurrencyName::USD), std::logic_error) << "no manager yet";
  scene.Load();
  // A name that is no currency gives invalid_argument, while a known currency without a
  // configuration gives out_of_range further down.
  EXPECT_THROW(CurrencyManager::GetCurrencyConfig("PayPal"), std::invalid_argument);
  EXPECT_THROW(CurrencyManager::GetCurrencyConfig(""), std::invalid_argument);

  // A manager configured for USD only, twice.
  Engine::GameObject::DestroyImmediate(CurrencyManager::Instance()->GetGameObject().Self());
  Engine::GameObject& object = Engine::GameObject::Create("OnlyUSD");
  // Kept inactive until currencyConfigs is filled, because the manager reads the list when the
  // object is activated.
  object.SetActive(false);
  auto& manager = object.AddComponent<CurrencyManager>();
  CurrencyConfig usd;
  usd.redeemTaskType = RedeemTaskType::CountDownTask;
  CurrencyConfig again;
  // Both entries leave currencyName at its default, USD. The first one wins, which its
  // CountDownTask shows below.
  manager.currencyConfigs = {usd, again};
  object.SetActive(true);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "a second configuration of USD is ignored"));
  EXPECT_EQ(CurrencyManager::GetCurrencyConfig(CurrencyName::USD).redeemTaskType, RedeemTaskType::CountDownTask);

  EXPECT_THROW(CurrencyManager::GetCurrencyConfig(CurrencyName::GIFT), std::out_of_range);
  // The configuration is looked up before anything is paid, so the exception leaves the GIFT
  // balance at 0 and launches no coins, as checked after both calls.
  EXPECT_THROW(CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 5.f)),
               std::out_of_range);
  EXPECT_THROW(CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName::GIFT, CurrencyScene::Reward("GIFT", 5.f),
                                                                     {0.f, 0.f}, "+5", 10.f),
               std::out_of_range);
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::GIFT), 0.f);
  EXPECT_EQ(CurrencyCollectManager::FlyingCoins(), 0);
}

// Scene data of the configurations: names or numbers, and a clear error for anything else.
class NoAssets final : public Engine::FieldContext {
 public:
  // Resolves nothing, so the reader can be tested without a scene or asset files.
  Engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  std::shared_ptr<const Engine::Asset> LoadAsset(std::string_view, Engine::AssetType) override { return nullptr; }
};

TEST(CurrencyConfigFieldTest, ReadsNamesAndNumbersAndNamesTheFaultyItem) {
  NoAssets context;
  // Three spellings: names, numbers (1 is Amazon, 0 is Task), and an entry with only the required
  // currencyName, whose task falls back to Task and whose picture stays null.
  const auto configs = ReadCurrencyConfigs(
      nlohmann::json::parse(R"([{"currencyName": "GIFT", "redeemTaskType": "CountDownTask", "collectSprite": null},
                                {"currencyName": 1, "redeemTaskType": 0}, {"currencyName": "USD"}])"),
      context);
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(configs[0].currencyName, CurrencyName::GIFT);
  EXPECT_EQ(configs[0].redeemTaskType, RedeemTaskType::CountDownTask);
  EXPECT_EQ(configs[1].currencyName, CurrencyName::Amazon);
  EXPECT_EQ(configs[1].redeemTaskType, RedeemTaskType::Task);
  EXPECT_EQ(configs[2].redeemTaskType, RedeemTaskType::Task);
  EXPECT_EQ(configs[2].collectSprite, nullptr);

  // Items are counted from zero, so the fault in the second entry is reported as item 1. Each
  // message is a fragment that the error text must contain; for the picture of the wrong type only
  // the item number is fixed.
  const struct {
    const char* json;
    const char* message;
  } faults[] = {
      {R"({"currencyName": "USD"})", "expected a list"},
      {R"([{"currencyName": "USD"}, {"redeemTaskType": "Task"}])", "item 1: currencyName is missing"},
      {R"([{"currencyName": "PayPal"}])", "item 0: \"PayPal\" names no CurrencyName value"},
      {R"([{"currencyName": 3}])", "item 0: currencyName: expected"},
      {R"([{"currencyName": "USD", "redeemTaskType": "Daily"}])", "item 0: redeemTaskType: expected"},
      {R"([{"currencyName": "USD", "sprite": null}])", "item 0: unknown key 'sprite'"},
      {R"([{"currencyName": "USD", "collectSprite": 5}])", "item 0: "},
      {R"(["USD"])", "item 0: expected an object"},
  };
  for (const auto& fault : faults) {
    try {
      ReadCurrencyConfigs(nlohmann::json::parse(fault.json), context);
      // Reached only if the faulty text was accepted. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << fault.json << " was read";
    } catch (const Engine::FieldError& error) {
      EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
