// The reward objects of the game scene for the card and account tests, in the game scene's
// order: the ads module (whose stand-in attribution starts the redeem module), the redeem
// module's component against the embedded stand-in redeem service, the currency
// configurations, the shipped task manager, card manager and redeem manager templates (read
// from the checkout, so the shipped data is what runs), and the redeem facade. The preferences
// store is a real one in the test's folder; a restart is a new world on the same store. Frames
// advance scaled time by 0.1 s.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "reward/cards/CardRegistration.h"
#include "reward/cards/RdmRedeemCardConfigManager.h"
#include "reward/cards/RdmRedeemManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/tasks/TaskRegistration.h"
#include "sdk/ads/Plovex.h"
#include "sdk/redeem/RdmSdk.h"
#include "services/redeem/RedeemService.h"
#include "tests/sdk/ads/AdsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace CardTests {

using nlohmann::json;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path Source(const std::string& relative) {
  return std::filesystem::path(NOTESWIPE_SOURCE_DIR) / relative;
}

// The stand-in's shipped configuration, to be changed by a test.
inline json ShippedRedeemConfig() { return json::parse(ReadFile(Source("data/services/redeem_config.json"))); }

// The item list of a currency inside a configuration.
inline json& Items(json& config, const std::string& currency) {
  for (json& entry : config["data"]["mulit_currency"]) {
    if (entry["currency"] == currency) return entry["item_configs"];
  }
  throw std::out_of_range("no currency " + currency + " in the configuration");
}

inline json Condition(const std::string& name, int value) {
  return {{"name", name}, {"param", std::to_string(value)}, {"op", "moreThan"}};
}

// The JSON stored under the key.
inline json Stored(const std::string& key) { return json::parse(Engine::Prefs::GetString(key)); }

class CardScene : public PlovexNS::Testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    WriteConfig(DefaultConfig());
    RegisterTaskComponents(Engine::ComponentRegistry::Global());
    RegisterCardComponents(Engine::ComponentRegistry::Global());
    RdmSdkManager::ResetForNewRun();
    CurrencyManager::ResetForNewRun();
    OpenStore();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    RdmSdkManager::ResetForNewRun();
    CurrencyManager::ResetForNewRun();
    RdmNS::RdmSdk::Configure({});
    _binding.reset();
    _store.reset();
    _service.reset();
  }

  // The stand-in redeem service with this configuration (the shipped one by default).
  Services::RedeemService& StartService(const std::optional<json>& config = std::nullopt) {
    Services::RedeemServiceOptions options;
    if (config) {
      options.configFile = _folder / "redeem_config.json";
      std::ofstream(options.configFile) << config->dump();
    }
    _service.emplace(options);
    RdmNS::RdmSettings settings;
    settings.serverUrl = _service->BaseUrl();
    settings.dataFolder = _folder / "rdm";
    settings.getTimeoutSeconds = 2;
    settings.postTimeoutSeconds = 2;
    RdmNS::RdmSdk::Configure(settings);
    return *_service;
  }

  // The scene's reward objects; without the ads module the redeem module never starts.
  void StartScene(bool withAds = true) {
    if (withAds) Engine::GameObject::Create("Plovex").AddComponent<PlovexNS::Plovex>();
    Engine::GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
    Engine::GameObject& currencies = Engine::GameObject::Create("CurrencyManager");
    currencies.SetActive(false);  // configured before it wakes
    auto& currencyManager = currencies.AddComponent<CurrencyManager>();
    currencyManager.currencyConfigs = {{.currencyName = CurrencyName::USD, .redeemTaskType = RedeemTaskType::Task},
                                       {.currencyName = CurrencyName::Amazon,
                                        .redeemTaskType = RedeemTaskType::CountDownTask},
                                       {.currencyName = CurrencyName::GIFT, .redeemTaskType = RedeemTaskType::Task}};
    currencies.SetActive(true);
    Shipped("RdmTaskManager");
    Shipped("RdmRedeemCardConfigManager");
    Shipped("RdmRedeemManager");
    Engine::GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  }
  // A copy of the shipped template data/Prefabs/Reward/<name>.json.
  static Engine::GameObject& Shipped(const std::string& name) {
    return Instantiate(name, ReadFile(Source("data/Prefabs/Reward/" + name + ".json")));
  }
  static Engine::GameObject& Instantiate(const std::string& name, const std::string& text) {
    std::string error;
    const auto asset = Engine::TemplateAsset::Parse(name, text, error);
    EXPECT_NE(asset, nullptr) << error;
    return *Engine::GameObject::Instantiate(*asset);
  }
  // Frames until the facade has heard the redeem module open (its subscribers have run).
  void WaitForOpen() {
    ASSERT_TRUE(RunUntil([] {
      const RdmSdkManager* facade = RdmSdkManager::Instance();
      return facade != nullptr && facade->OpenedConfig().has_value();
    }));
  }
  // A new world on the same store, as at an app start.
  void Restart() {
    _world.reset();
    PlovexNS::Plovex::ResetForNewRun();
    RdmSdkManager::ResetForNewRun();
    CurrencyManager::ResetForNewRun();
    _world.emplace();
  }
  void OpenStore() {
    _store.emplace(_folder / Engine::PreferencesStore::FileName);
    _binding.emplace(*_store);
  }

  static RdmRedeemCardConfigManager& Cards() { return *RdmRedeemCardConfigManager::Instance(); }
  static RdmRedeemManager& Accounts() { return *RdmRedeemManager::Instance(); }

  std::optional<Services::RedeemService> _service;
  std::optional<Engine::PreferencesStore> _store;
  std::optional<Engine::Prefs::Binding> _binding;
};

}  // namespace CardTests
