// The scene-data form of the card configurations, read for the component registry: a list of
// {"currencyName": "USD", "itemIndex": 0, "taskGroupConfig": "USD_0"}, the currency by its exact
// name and the task group by its id in the task manager (its sub-tasks are filled in when the
// card manager wakes). Anything else (a missing or unknown member, a wrong type, a name that
// names no currency, an empty group id, an index outside 0..2^31-1) throws Engine::FieldError
// naming the item and member.
#pragma once

#include "reward/cards/RdmRedeemCardConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

class CardConfigFields {
 public:
  static std::vector<RdmRedeemCardConfig> ReadCardConfigs(const nlohmann::json& value);
};
