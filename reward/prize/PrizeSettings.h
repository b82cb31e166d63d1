// The prize center's settings: "reward.prize_mode" (1 puzzle prizes, 2 single prize, 3 gift
// detail; default 1) and "reward.single_prize_currency" (USD, Amazon or GIFT; default GIFT).
// A setting left at its default keeps the scene's value; one set in the settings file, the
// environment or on the command line overrides it. A bad value is logged as a warning and the
// default is used. Call Register before the settings load and Apply once they have (main thread).
#pragma once

#include "reward/common/CurrencyName.h"

#include <optional>
#include <string_view>

namespace Engine {
class Settings;
}

inline constexpr std::string_view PrizeModeSetting = "reward.prize_mode";
inline constexpr std::string_view SinglePrizeCurrencySetting = "reward.single_prize_currency";

void RegisterPrizeSettings(Engine::Settings& settings);
// Hands the set values to PrizeCenterManager (now, and to every one made later).
void ApplyPrizeSettings(const Engine::Settings& settings);

// The values as read: none where the setting is at its default; a bad value gives the default.
std::optional<int> ReadPrizeModeSetting(const Engine::Settings& settings);
std::optional<CurrencyName> ReadSinglePrizeCurrencySetting(const Engine::Settings& settings);
