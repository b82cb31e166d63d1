// Reads a prize's data asset: a JSON object
//   {"itemId": 1, "prizeName": "Headphones", "currencyName": "GIFT", "eventName": "GiftRv",
//    "prizeSprite": {"asset": "Prize/Headphones"}, "puzzleSprite": {"asset": "Prize/HeadphonesPuzzle"}}
// with the enumerations by name or number; every member is required. In scene data a prize is
// either such an object or a reference to its asset, {"asset": "Reward/Prizes/Headphones"}. An
// unknown or missing member, a wrong type or a name that names no value throws
// Engine::FieldError naming the prize and member. Main thread only (assets load through the
// context).
#pragma once

#include "platform/engine/FieldContext.h"
#include "reward/prize/PrizeConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

PrizeConfig ReadPrizeConfig(const nlohmann::json& value, Engine::FieldContext& context);
std::vector<PrizeConfig> ReadPrizeConfigs(const nlohmann::json& value, Engine::FieldContext& context);
