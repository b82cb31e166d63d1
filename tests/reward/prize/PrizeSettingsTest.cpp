// The prize center's two settings: left at their defaults they keep the scene's values; set,
// they override them on the live manager and on later ones; bad values warn and give the
// defaults.
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward/prize/PrizeSettings.h"
#include "tests/reward/prize/PrizeScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace PrizeTests {
namespace {

using PrizeSettingsTest = PrizeScene;

// Each case runs against the same live manager, so every pass first puts back the state the pass
// before it changed. The settings object is built afresh in the loop, so no command line value
// carries over to the next case.
TEST_F(PrizeSettingsTest, SetValuesOverrideTheSceneAndBadOnesWarnAndGiveTheDefault) {
  struct Case {
    const char* mode;      // null: not set
    const char* currency;  // null: not set
    int expectedMode;
    CurrencyName expectedCurrency;
    const char* warning;  // null: none
  };
  // A value given explicitly counts as set even when it equals the default: "1" replaces the
  // scene's 2, while an unset mode leaves the 2 alone. A bad value falls back to the registered
  // default, not to the scene's choice, so "4" gives 1 and "gift" gives GIFT.
  for (const Case& c : {Case{nullptr, nullptr, 2, CurrencyName::Amazon, nullptr},
                        Case{"3", nullptr, 3, CurrencyName::Amazon, nullptr},
                        Case{"1", "USD", 1, CurrencyName::USD, nullptr},
                        Case{nullptr, "GIFT", 2, CurrencyName::GIFT, nullptr},
                        Case{"4", nullptr, 1, CurrencyName::Amazon, "reward.prize_mode"},
                        Case{"two", nullptr, 1, CurrencyName::Amazon, "reward.prize_mode"},
                        Case{nullptr, "gift", 2, CurrencyName::GIFT, "reward.single_prize_currency"}}) {
    SCOPED_TRACE(std::string(c.mode ? c.mode : "-") + " / " + (c.currency ? c.currency : "-"));
    // Without this, a warning logged by an earlier case would satisfy the search below.
    Engine::Log::ClearRecent();
    // The overrides are static and outlast a pass, so they are cleared before the scene's values
    // are written.
    PrizeCenterManager::SetModeOverride(std::nullopt);
    PrizeCenterManager::SetSingleCurrencyOverride(std::nullopt);
    PrizeCenterManager& manager = Manager();
    manager.prizeMode = 2;  // the scene's choice
    manager.singlePrizeCurrencyName = CurrencyName::Amazon;

    Engine::Settings settings;
    RegisterPrizeSettings(settings);
    if (c.mode != nullptr) settings.SetCommandLine("reward.prize_mode", c.mode);
    if (c.currency != nullptr) settings.SetCommandLine("reward.single_prize_currency", c.currency);
    ApplyPrizeSettings(settings);

    EXPECT_EQ(manager.prizeMode, c.expectedMode);
    EXPECT_EQ(manager.singlePrizeCurrencyName, c.expectedCurrency);
    bool warned = false;
    for (const auto& entry : Engine::Log::Recent()) {
      // The null test has to stand before find, which cannot take a null pointer.
      warned = warned || (entry.level == Engine::LogLevel::Warning && c.warning != nullptr &&
                          entry.text.find(c.warning) != std::string::npos);
    }
    EXPECT_EQ(warned, c.warning != nullptr);
  }
}

// The settings are applied before the second manager exists, so its values can only come from the
// kept overrides. The newer manager also takes over as Instance().
TEST_F(PrizeSettingsTest, AManagerMadeLaterTakesTheSetValues) {
  Engine::Settings settings;
  RegisterPrizeSettings(settings);
  settings.SetCommandLine("reward.prize_mode", "3");
  settings.SetCommandLine("reward.single_prize_currency", "USD");
  ApplyPrizeSettings(settings);
  Engine::GameObject& object = Engine::GameObject::Create("LaterPrizeCenter");
  auto& later = object.AddComponent<PrizeCenterManager>();
  EXPECT_EQ(later.prizeMode, 3);
  EXPECT_EQ(later.singlePrizeCurrencyName, CurrencyName::USD);
  EXPECT_EQ(PrizeCenterManager::Instance(), &later);
}

TEST(PrizeSettingsDefaults, AreRegisteredWithTheirTypes) {
  Engine::Settings settings;
  RegisterPrizeSettings(settings);
  EXPECT_EQ(settings.GetInt("reward.prize_mode"), 1);
  EXPECT_EQ(settings.GetString("reward.single_prize_currency"), "GIFT");
  // The registered defaults are 1 and GIFT, yet the readers return no value for them, which is how
  // an untouched setting is told apart from an override.
  EXPECT_EQ(ReadPrizeModeSetting(settings), std::nullopt) << "at the default: the scene decides";
  EXPECT_EQ(ReadSinglePrizeCurrencySetting(settings), std::nullopt);
}

}  // namespace
}  // namespace PrizeTests
