// Reads the scene data of CurrencyManager.currencyConfigs: a JSON list of objects
//   {"currencyName": "USD", "collectSprite": {"asset": "Currency/USDCoin"}, "redeemTaskType": "Task"}
// with the enumerations by name or number; currencyName is required, the others default to no
// picture and Task. An unknown key, a bad value or a missing currency throws
// Engine::FieldError naming the item. Main thread only (assets load through the context).
#pragma once

#include "platform/engine/FieldContext.h"
#include "reward/currency/CurrencyConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

CurrencyConfig ReadCurrencyConfig(const nlohmann::json& value, Engine::FieldContext& context);
std::vector<CurrencyConfig> ReadCurrencyConfigs(const nlohmann::json& value, Engine::FieldContext& context);
