/*
 * Declares the two prize settings and carries their values to PrizeCenterManager as optional
 * overrides. Each reader first asks where the value came from: an untouched default becomes an
 * empty optional, which leaves the scene's choice alone, while anything set explicitly becomes a
 * value. Bad input falls back to the defaults named here, with a warning.
 */
#include "reward/prize/PrizeSettings.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/prize/PrizeCenterManager.h"

#include <stdexcept>
#include <string>

namespace {

// These defaults serve twice, as the registered default and as the fallback for a bad value, so
// the two can't drift apart.
constexpr int DefaultMode = PrizeCenterManager::PuzzlePrizeMode;
constexpr CurrencyName DefaultCurrency = CurrencyName::GIFT;

}  // namespace

void RegisterPrizeSettings(Engine::Settings& settings) {
  settings.Register(std::string(PrizeModeSetting), Engine::SettingType::Int, std::to_string(DefaultMode),
                    "which prize center the entry strip opens: 1 puzzle prizes, 2 single prize, 3 gift detail "
                    "(left at the default: the scene's choice)",
                    {.min = PrizeCenterManager::PuzzlePrizeMode, .max = PrizeCenterManager::GiftDetailMode});
  settings.Register(std::string(SinglePrizeCurrencySetting), Engine::SettingType::Text,
                    std::string(ToName(DefaultCurrency)),
                    "the currency of the single prize of prize modes 2 and 3: USD, Amazon or GIFT "
                    "(left at the default: the scene's choice)");
}

std::optional<int> ReadPrizeModeSetting(const Engine::Settings& settings) {
  // The source decides, not the value: a mode explicitly set to 1 equals the default but is still
  // returned, and so overrides a scene that chose 3.
  if (settings.SourceOf(PrizeModeSetting) == Engine::SettingSource::Default) return std::nullopt;
  // A value that is no integer is reported by the settings, which answer the default.
  const auto mode = settings.GetInt(PrizeModeSetting, DefaultMode);
  if (mode < PrizeCenterManager::PuzzlePrizeMode || mode > PrizeCenterManager::GiftDetailMode) {
    Engine::Log::Warning(std::string(PrizeModeSetting) + ": " + std::to_string(mode) +
                         " is no prize mode (1, 2 or 3); using " + std::to_string(DefaultMode));
    // A bad value still yields an override. With 7 the result is mode 1, not an empty optional, so
    // the scene's own mode is not used.
    return DefaultMode;
  }
  return static_cast<int>(mode);
}

std::optional<CurrencyName> ReadSinglePrizeCurrencySetting(const Engine::Settings& settings) {
  if (settings.SourceOf(SinglePrizeCurrencySetting) == Engine::SettingSource::Default) return std::nullopt;
  const std::string text = settings.GetString(SinglePrizeCurrencySetting);
  try {
    // An unknown name arrives as std::invalid_argument and is handled below, so a typing error in
    // the settings doesn't escape to the caller.
    return RdmSolutionExtend::ToEnumType<CurrencyName>(text);
  } catch (const std::invalid_argument&) {
    Engine::Log::Warning(std::string(SinglePrizeCurrencySetting) + ": \"" + text +
                         "\" is no currency (USD, Amazon or GIFT); using " + std::string(ToName(DefaultCurrency)));
    return DefaultCurrency;
  }
}

void ApplyPrizeSettings(const Engine::Settings& settings) {
  // Empty optionals are handed over as well, so both overrides are set on each call, whether or
  // not a setting was given.
  PrizeCenterManager::SetModeOverride(ReadPrizeModeSetting(settings));
  PrizeCenterManager::SetSingleCurrencyOverride(ReadSinglePrizeCurrencySetting(settings));
}
