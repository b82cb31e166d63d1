/*
 * Turns scene JSON into card configurations and reports bad input as a FieldError. ReadCardConfigs
 * walks the list and calls ReadCardConfig per item, which pulls members through Member and Text.
 * Errors start without a position, and the list loop adds the item number on the way out.
 */
#include "reward/cards/CardConfigFields.h"

#include "platform/engine/FieldContext.h"
#include "reward/common/RdmSolutionExtend.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Engine::FieldError;

// Returns a reference into the given object, so the object must outlive its use.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) throw FieldError(std::string("\"") + name + "\" is missing");
  return *it;
}

std::string Text(const nlohmann::json& object, const char* name) {
  const nlohmann::json& value = Member(object, name);
  if (!value.is_string()) throw FieldError(std::string("\"") + name + "\" is not a text");
  return value.get<std::string>();
}

RdmRedeemCardConfig ReadCardConfig(const nlohmann::json& object) {
  if (!object.is_object()) throw FieldError("expected an object");
  // Unknown members are refused before the required ones are read, so a misspelt "itemindex" is
  // reported as an unknown member instead of a missing "itemIndex".
  for (const auto& item : object.items()) {
    if (item.key() != "currencyName" && item.key() != "itemIndex" && item.key() != "taskGroupConfig") {
      throw FieldError("\"" + item.key() + "\" is no member of a card configuration");
    }
  }
  RdmRedeemCardConfig config;
  const std::string currency = Text(object, "currencyName");
  try {
    config.currencyName = RdmSolutionExtend::ToEnumType<CurrencyName>(currency);
  } catch (const std::invalid_argument&) {
    // Translated because the list loop catches FieldError alone; an invalid_argument would leave
    // without the item number.
    throw FieldError("\"currencyName\": \"" + currency + "\" names no currency");
  }
  const nlohmann::json& index = Member(object, "itemIndex");
  // The type test must come first, since reading a text as an integer throws a JSON error. The
  // check uses 64 bits so that 2147483648 is seen as too large before the narrowing below; 1.0 is
  // refused as a floating-point number.
  if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
      index.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
    throw FieldError("\"itemIndex\" is not an index (an integer from 0)");
  }
  config.itemIndex = static_cast<std::int32_t>(index.get<std::int64_t>());
  config.taskGroupConfig.id = Text(object, "taskGroupConfig");
  if (config.taskGroupConfig.id.empty()) throw FieldError("\"taskGroupConfig\" is empty");
  return config;
}

}  // namespace

std::vector<RdmRedeemCardConfig> CardConfigFields::ReadCardConfigs(const nlohmann::json& value) {
  if (!value.is_array()) throw FieldError("expected a list");
  std::vector<RdmRedeemCardConfig> list;
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      list.push_back(ReadCardConfig(value[i]));
    } catch (const FieldError& error) {
      // The first bad item ends the read and no partial list is returned. A third entry without an
      // index gives: item 2: "itemIndex" is missing.
      throw FieldError("item " + std::to_string(i) + ": " + error.what());
    }
  }
  return list;
}
