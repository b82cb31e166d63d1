/*
 * Reads the redeem configuration from JSON into an RdmConfig and answers lookups by currency.
 * Reading goes down level by level, from ReadConfig to ReadCurrency and on to items, pop rules and
 * the cash rule, and each level hands its path along for error messages. The first mismatch throws
 * ConfigShapeError, which abandons the whole reading, so no half-read configuration comes out.
 * Parse and Read both catch it: Parse logs the fault, Read hands the reason back. SetCurrency
 * keeps currency names unique.
 */
#include "sdk/redeem/RdmConfig.h"

#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"

#include <stdexcept>

namespace RdmNS {
namespace {

// A configuration that does not have the expected shape; names the path that failed.
class ConfigShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed document, which must outlive its use. A member that is
// present but null passes here; its type is judged by the caller. At the root the path is empty,
// so messages begin ".isSuccess".
const JsonValue& Member(const JsonObject& object, const std::string& path, const char* name) {
  const JsonValue* value = object.Find(name);
  if (value == nullptr) throw ConfigShapeError(path + "." + name + " is missing");
  return *value;
}

const JsonObject& AsObject(const JsonValue& value, const std::string& path) {
  if (const auto* object = value.GetIf<JsonObject>()) return *object;
  throw ConfigShapeError(path + " is not an object");
}

const JsonArray& AsArray(const JsonValue& value, const std::string& path) {
  if (const auto* array = value.GetIf<JsonArray>()) return *array;
  throw ConfigShapeError(path + " is not an array");
}

// Null is refused here like any other non-string; members that may be null go through
// RequiredStringOrNull.
std::string RequiredString(const JsonObject& object, const std::string& path, const char* name) {
  if (const auto* text = Member(object, path, name).GetIf<std::string>()) return *text;
  throw ConfigShapeError(path + "." + name + " is not a string");
}

// Null becomes nullopt and stays distinct from an empty text, while a number or boolean is a
// fault.
std::optional<std::string> StringOrNull(const JsonValue& value, const std::string& path) {
  if (value.IsNull()) return std::nullopt;
  if (const auto* text = value.GetIf<std::string>()) return *text;
  throw ConfigShapeError(path + " is not a string or null");
}

std::optional<std::string> RequiredStringOrNull(const JsonObject& object, const std::string& path, const char* name) {
  return StringOrNull(Member(object, path, name), path + "." + name);
}

// A missing member reads as the empty text; null stays absent.
std::optional<std::string> OptionalString(const JsonObject& object, const std::string& path, const char* name) {
  const JsonValue* value = object.Find(name);
  if (value == nullptr) return std::string();
  return StringOrNull(*value, path + "." + name);
}

// Numbers are expected as JSON strings: "12.5" in quotes is read, and a bare 12.5 fails as not a
// string.
template <class Number, class Parser>
Number NumberMember(const JsonObject& object, const std::string& path, const char* name, Parser parse) {
  const std::string text = RequiredString(object, path, name);
  try {
    return parse(text);
  } catch (const std::invalid_argument& error) {
    // Parse and Read catch only ConfigShapeError, so the parser's exception is converted here. The
    // message then reads like ".data.mulit_currency[0].item_configs[2].value: 'abc' is not a
    // number".
    throw ConfigShapeError(path + "." + name + ": " + error.what());
  }
}

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// The currency is handed down from the enclosing block and copied into the item, because cash-out
// code receives an item alone and needs both currency and name to identify its card.
RdmItem ReadItem(const JsonObject& object, const std::string& path, const std::string& currency) {
  RdmItem item;
  item.currency = currency;
  item.name = RequiredStringOrNull(object, path, "item_name");
  item.value = NumberMember<float>(object, path, "value", [](const std::string& t) { return RdmBase::ParseFloat(t); });
  const std::string conditionsPath = path + ".item_conditions";
  const JsonArray& conditions = AsArray(Member(object, path, "item_conditions"), conditionsPath);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = Index(conditionsPath, i);
    const JsonObject& entry = AsObject(conditions[i], at);
    RdmItemCondition condition;
    condition.name = RequiredStringOrNull(entry, at, "name");
    condition.value = NumberMember<std::int32_t>(entry, at, "param", [](const std::string& t) { return RdmBase::ParseInt(t); });
    condition.op = RequiredStringOrNull(entry, at, "op");
    item.conditions.push_back(std::move(condition));
  }
  return item;
}

// The first three members must be present and the last three may be missing. A new member that
// older configurations lack belongs in the second group, or those configurations are refused
// whole.
PopRule ReadPopRule(const JsonObject& object, const std::string& path) {
  PopRule rule;
  rule.name = RequiredStringOrNull(object, path, "name");
  // A missing or non-string pick_condition is a fault, but an unknown text is not: it reads as
  // PickCondition::ad.
  rule.pickCondition = ToPickCondition(RequiredString(object, path, "pick_condition"));
  rule.param = RequiredStringOrNull(object, path, "param");
  rule.eventName = OptionalString(object, path, "event");
  rule.coinRuleName = OptionalString(object, path, "coin_rule_name");
  rule.coinNum = OptionalString(object, path, "coin_num");
  return rule;
}

CurrencyConfig ReadCurrency(const JsonObject& object, const std::string& path) {
  CurrencyConfig config;
  config.currency = RequiredString(object, path, "currency");
  // Only the text "1" turns this on. "0", another text or null reads as false, while a missing
  // member or a JSON boolean is a fault.
  config.isFloat = RequiredStringOrNull(object, path, "is_float") == std::optional<std::string>("1");

  const std::string itemsPath = path + ".item_configs";
  const JsonArray& items = AsArray(Member(object, path, "item_configs"), itemsPath);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string at = Index(itemsPath, i);
    config.items.push_back(ReadItem(AsObject(items[i], at), at, config.currency));
  }

  const std::string rulesPath = path + ".pop_rules";
  const JsonArray& popRules = AsArray(Member(object, path, "pop_rules"), rulesPath);
  for (std::size_t i = 0; i < popRules.size(); ++i) {
    const std::string at = Index(rulesPath, i);
    config.popRules.push_back(ReadPopRule(AsObject(popRules[i], at), at));
  }

  const std::string cashPath = path + ".cash_rule";
  const JsonObject& cash = AsObject(Member(object, path, "cash_rule"), cashPath);
  config.cashRule.name = RequiredStringOrNull(cash, cashPath, "name");
  const std::string paramsPath = cashPath + ".params";
  const JsonArray& params = AsArray(Member(cash, cashPath, "params"), paramsPath);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string at = Index(paramsPath, i);
    // A null param is kept as an absent entry rather than skipped, so the rules keep the positions
    // they have in the document.
    config.cashRule.rules.push_back(RequiredStringOrNull(AsObject(params[i], at), at, "param"));
  }
  return config;
}

}  // namespace

// An absent text equals none of the literals, so it falls through to ad just as an unknown one
// does.
PickCondition ToPickCondition(const std::optional<std::string>& text) {
  if (text == "direct") return PickCondition::direct;
  if (text == "double") return PickCondition::doubleRule;
  if (text == "nopop") return PickCondition::nopop;
  return PickCondition::ad;
}

// Gives the enumerator's name, which is not always the text ToPickCondition reads: doubleRule is
// written "doubleRule" here but read from "double".
const char* ToString(PickCondition pickCondition) {
  switch (pickCondition) {
    case PickCondition::ad: return "ad";
    case PickCondition::direct: return "direct";
    case PickCondition::doubleRule: return "doubleRule";
    case PickCondition::nopop: return "nopop";
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function, which is undefined behaviour.
  return "ad";
}

namespace {

// The whole reading; throws ConfigShapeError with the path of the first fault.
RdmConfig ReadConfig(const JsonObject& object) {
  RdmConfig config;
  const JsonValue& verdict = Member(object, "", "isSuccess");
  const auto* flag = verdict.GetIf<bool>();
  if (flag == nullptr) throw ConfigShapeError(".isSuccess is not a boolean");
  config.isSuccess = *flag;
  // With a false verdict the data member is not looked at, so its absence is no fault and the
  // result holds no currencies.
  if (!config.isSuccess) return config;
  const JsonObject& data = AsObject(Member(object, "", "data"), ".data");
  const JsonArray& currencies = AsArray(Member(data, ".data", "mulit_currency"), ".data.mulit_currency");
  for (std::size_t i = 0; i < currencies.size(); ++i) {
    const std::string at = Index(".data.mulit_currency", i);
    // If two blocks name the same currency, the later one replaces the earlier through
    // SetCurrency.
    config.SetCurrency(ReadCurrency(AsObject(currencies[i], at), at));
  }
  return config;
}

}  // namespace

// The result has three cases: nullopt for absent or misshapen text, a configuration with isSuccess
// false when the service said so, and a full one. Callers must check isSuccess as well as the
// optional.
std::optional<RdmConfig> RdmConfig::Parse(const std::optional<std::string>& jsonStr) {
  const std::string text = jsonStr.value_or("null");
  RdmBase::Log("ready to parse " + text);
  const JsonValue root = jsonStr ? Json::Deserialize(*jsonStr) : JsonValue();
  const auto* object = root.GetIf<JsonObject>();
  if (object == nullptr) {
    RdmBase::Log("rdm:parse json error " + text);
    return std::nullopt;
  }
  try {
    RdmConfig config = ReadConfig(*object);
    if (!config.isSuccess) {
      RdmBase::Log("rdm:get config but isSuccess is false");
      return config;
    }
    RdmBase::Log("rdm:get api correct and parse finish " + config.ToString());
    return config;
  } catch (const ConfigShapeError& error) {
    RdmBase::LogException("rdm:parse json error " + text, error);
    return std::nullopt;
  }
}

// Does the same reading as Parse, but reports through `reason` and writes no log lines of its own.
std::optional<RdmConfig> RdmConfig::Read(std::string_view jsonStr, std::string& reason) {
  const JsonValue root = Json::Deserialize(jsonStr);
  const auto* object = root.GetIf<JsonObject>();
  if (object == nullptr) {
    reason = "the text is not a JSON object";
    return std::nullopt;
  }
  try {
    // Cleared first, so a reason left from an earlier call does not survive a successful reading.
    reason.clear();
    return ReadConfig(*object);
  } catch (const ConfigShapeError& error) {
    reason = error.what();
    return std::nullopt;
  }
}

// Names come in the order in which each currency was first added, as SetCurrency replaces in place
// and appends new ones.
std::vector<std::string> RdmConfig::GetAllCurrency() const {
  std::vector<std::string> names;
  for (const auto& entry : currencyMap) names.push_back(entry.first);
  return names;
}

// The pointer leads into currencyMap. Do not keep it across SetCurrency, which may overwrite the
// entry or grow the container, nor beyond the life of this object.
const CurrencyConfig* RdmConfig::FindCurrency(const std::string& currency) const {
  for (const auto& entry : currencyMap) {
    if (entry.first == currency) return &entry.second;
  }
  return nullptr;
}

// nullptr means the currency is unknown; a known currency without items gives a pointer to an
// empty list.
const std::vector<RdmItem>* RdmConfig::GetAllItems(const std::string& currency) const {
  const CurrencyConfig* config = FindCurrency(currency);
  return config != nullptr ? &config->items : nullptr;
}

void RdmConfig::SetCurrency(CurrencyConfig config) {
  for (auto& entry : currencyMap) {
    if (entry.first == config.currency) {
      entry.second = std::move(config);
      return;
    }
  }
  // The name is stored twice, as the entry's key and inside the config, so it is copied out before
  // config is moved from.
  std::string name = config.currency;
  currencyMap.emplace_back(std::move(name), std::move(config));
}

// Lists counts rather than contents to keep the log line short, for example
// "RdmConfig{isSuccess:True, currencies:[USD{isFloat:True, items:2, popRules:1, cashRule:null}]}".
std::string RdmConfig::ToString() const {
  std::string text = std::string("RdmConfig{isSuccess:") + (isSuccess ? "True" : "False") + ", currencies:[";
  bool first = true;
  for (const auto& [name, config] : currencyMap) {
    if (!first) text += ", ";
    first = false;
    text += name + "{isFloat:" + (config.isFloat ? "True" : "False") + ", items:" + std::to_string(config.items.size()) +
            ", popRules:" + std::to_string(config.popRules.size()) +
            ", cashRule:" + config.cashRule.name.value_or("null") + "}";
  }
  return text + "]}";
}

}  // namespace RdmNS
