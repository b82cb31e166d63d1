/*
 * Converts scene JSON into currency configurations, strictly: whatever is not recognised raises an
 * error instead of being skipped. The list reader calls the object reader for each element, which
 * hands the two enumeration fields to the helpers and the picture to the engine. Errors travel
 * back up the same way and gain the element's index.
 */
#include "reward/currency/CurrencyConfigField.h"

#include "platform/engine/FieldCodec.h"
#include "reward/common/RdmSolutionExtend.h"

#include <stdexcept>
#include <string>

namespace {

CurrencyName ReadCurrencyName(const nlohmann::json& value) {
  if (value.is_string()) {
    try {
      return RdmSolutionExtend::ToEnumType<CurrencyName>(value.get<std::string>());
    } catch (const std::invalid_argument& error) {
      // Rethrown as a FieldError because the list reader catches only that type when it adds the
      // index.
      throw Engine::FieldError(error.what());
    }
  }
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    // The range is checked on the wide integer, before the cast, so a number such as 4294967296
    // cannot wrap round to a valid currency.
    if (number >= 0 && number <= static_cast<long long>(CurrencyName::GIFT)) return static_cast<CurrencyName>(number);
  }
  throw Engine::FieldError("currencyName: expected USD, Amazon, GIFT or 0 to 2, got " + value.dump());
}

RedeemTaskType ReadRedeemTaskType(const nlohmann::json& value) {
  // Comparing JSON with a value of another type is simply false, so no type test is needed first.
  if (value == "Task" || value == 0) return RedeemTaskType::Task;
  if (value == "CountDownTask" || value == 1) return RedeemTaskType::CountDownTask;
  throw Engine::FieldError("redeemTaskType: expected Task, CountDownTask, 0 or 1, got " + value.dump());
}

}  // namespace

CurrencyConfig ReadCurrencyConfig(const nlohmann::json& value, Engine::FieldContext& context) {
  if (!value.is_object()) throw Engine::FieldError("expected an object, got " + value.dump());
  // Without this test a missing key would silently leave the default, USD.
  if (!value.contains("currencyName")) throw Engine::FieldError("currencyName is missing");
  CurrencyConfig config;
  for (const auto& [key, field] : value.items()) {
    if (key == "currencyName") {
      config.currencyName = ReadCurrencyName(field);
    } else if (key == "collectSprite") {
      Engine::ReadField(field, config.collectSprite, context);
    } else if (key == "redeemTaskType") {
      config.redeemTaskType = ReadRedeemTaskType(field);
    } else {
      throw Engine::FieldError("unknown key '" + key + "'");
    }
  }
  return config;
}

std::vector<CurrencyConfig> ReadCurrencyConfigs(const nlohmann::json& value, Engine::FieldContext& context) {
  if (!value.is_array()) throw Engine::FieldError("expected a list of currency configurations, got " + value.dump());
  std::vector<CurrencyConfig> configs;
  configs.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      configs.push_back(ReadCurrencyConfig(value[i], context));
    } catch (const Engine::FieldError& error) {
      // Indexes count from 0, so a fault in the second element reads "item 1: ...". One bad
      // element rejects the whole list.
      throw Engine::FieldError("item " + std::to_string(i) + ": " + error.what());
    }
  }
  return configs;
}
