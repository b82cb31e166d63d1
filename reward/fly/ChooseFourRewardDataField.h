// Reads the scene data of FlyRewardManager.dataList: a JSON list of objects
//   {"currencyName": "USD", "eventName": "FlyPP1"}
// with both names exact (the redeem module's names). A missing or unknown member, or a name that
// names no value, throws Engine::FieldError naming the item. Pure function; any thread.
#pragma once

#include "reward/fly/ChooseFourRewardData.h"

#include <nlohmann/json.hpp>

#include <vector>

std::vector<ChooseFourRewardData> ReadChooseFourRewardDataList(const nlohmann::json& value);
