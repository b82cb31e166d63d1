/*
 * Turns the redeem configuration JSON into a ConfigDocument, or reports the first thing wrong with
 * it. Load reads the file and hands the parsed JSON to FromJson; FromJson and Check both run a
 * Checker, which walks from the root down through currencies, items, pop rules and cash rule. On
 * the way the Checker builds the currency catalogs, and FromJson takes them only after the whole
 * walk has succeeded. The configuration itself is kept unchanged beside them as the answer to
 * serve.
 */
#include "services/redeem/ConfigDocument.h"

#include "services/common/DecimalText.h"
#include "services/common/StartError.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace Services {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array PopRuleKinds = {"event_with_rate", "event_with_interval", "event_with_cooldown"};
constexpr std::array CashRuleKinds = {"cost_total", "rand_cost_total"};
// The empty name has to be listed: PopRule reads an absent or null coin_rule_name as empty text,
// and such a rule passes without a coin rule.
constexpr std::array CoinRuleNames = {"", "rand_coin", "fixed_coin"};
constexpr std::array PickConditions = {"ad", "direct", "double", "nopop"};
constexpr std::array Occasions = {"FreePP",    "FlyPP",       "PassLevel", "Combo",   "BigNumber",
                                  "BallPP",    "LevelPP",     "FlyPP1",    "FlyPP2",  "LevelUpPP",
                                  "BonusTimePP", "FreeAm",    "FlyAm",     "BallAm",  "iPhoneRv",
                                  "LevelAM",   "GiftRv",      "FlyAM1",    "FlyAM2"};

// Compares characters, not pointers, because the left side of == is a string_view. Case matters:
// "flypp" does not match "FlyPP".
template <std::size_t N>
bool IsOneOf(const std::array<const char*, N>& names, std::string_view text) {
  return std::any_of(names.begin(), names.end(), [text](const char* name) { return text == name; });
}

// Walks one configuration; the first problem found stops it, and Error() says where.
class Checker {
 public:
  // Grows as currencies pass their checks, so after a failure it may hold the entries before the
  // bad one. Use it only when Root returned true.
  std::vector<CurrencyCatalog> currencies;

  // Stops at the first failed check with the message in _error. Lookups by [] come after a check
  // that the member exists, because [] on a const JSON object requires the key to be there.
  bool Root(const Json& root) {
    if (!root.is_object()) return Fail("", "the configuration is not a JSON object");
    if (!Has(root, "isSuccess", "") || !root["isSuccess"].is_boolean()) return Fail("isSuccess", "must be a boolean");
    // A configuration with isSuccess false is accepted as it is: data is not looked at and the
    // catalog list stays empty.
    if (!root["isSuccess"].get<bool>()) return true;
    if (!Object(root, "data", "") || !Array(root["data"], "mulit_currency", "data")) return false;
    const Json& list = root["data"]["mulit_currency"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!Currency(list[i], "data.mulit_currency[" + std::to_string(i) + "]")) return false;
    }
    return true;
  }

  // Meaningful after Root returned false; a successful walk leaves it empty.
  const std::string& Error() const { return _error; }

 private:
  // Collects the items into a local catalog that joins currencies only at the end, so a failing
  // entry is never added. Pop rules and the cash rule are checked but not modelled; they live on
  // only in the served JSON.
  bool Currency(const Json& entry, const std::string& at) {
    if (!entry.is_object()) return Fail(at, "must be an object");
    CurrencyCatalog catalog;
    if (!String(entry, "currency", at, false) || !String(entry, "is_float", at, true)) return false;
    catalog.currency = entry["currency"].get<std::string>();
    // Only the exact text "1" gives true; null, "0" and "true" all give false.
    catalog.isFloat = entry["is_float"].is_string() && entry["is_float"].get<std::string>() == "1";
    if (!Array(entry, "item_configs", at)) return false;
    for (std::size_t i = 0; i < entry["item_configs"].size(); ++i) {
      if (!Item(entry["item_configs"][i], at + ".item_configs[" + std::to_string(i) + "]", catalog)) return false;
    }
    if (!Array(entry, "pop_rules", at)) return false;
    for (std::size_t i = 0; i < entry["pop_rules"].size(); ++i) {
      if (!PopRule(entry["pop_rules"][i], at + ".pop_rules[" + std::to_string(i) + "]")) return false;
    }
    if (!Object(entry, "cash_rule", at) || !CashRule(entry["cash_rule"], at + ".cash_rule")) return false;
    // The last entry of a name wins and moves to the end: USD, EUR, USD leaves EUR followed by the
    // second USD.
    std::erase_if(currencies, [&](const CurrencyCatalog& old) { return old.currency == catalog.currency; });
    currencies.push_back(std::move(catalog));
    return true;
  }

  // Appends to the caller's catalog only after the last condition has passed. Null names and
  // operators become empty text, while value and param must be strings that read as numbers.
  bool Item(const Json& item, const std::string& at, CurrencyCatalog& catalog) {
    if (!item.is_object()) return Fail(at, "must be an object");
    if (!String(item, "item_name", at, true) || !String(item, "value", at, false)) return false;
    CatalogItem model;
    model.name = item["item_name"].is_string() ? item["item_name"].get<std::string>() : "";
    const std::optional<float> value = ReadDecimalFloat(item["value"].get<std::string>());
    if (!value) return Fail(at + ".value", "is not a decimal number");
    model.value = *value;
    if (!Array(item, "item_conditions", at)) return false;
    for (std::size_t i = 0; i < item["item_conditions"].size(); ++i) {
      const Json& condition = item["item_conditions"][i];
      const std::string where = at + ".item_conditions[" + std::to_string(i) + "]";
      if (!condition.is_object()) return Fail(where, "must be an object");
      if (!String(condition, "name", where, true) || !String(condition, "param", where, false) ||
          !String(condition, "op", where, true))
        return false;
      const std::optional<std::int32_t> target = ReadDecimalInt(condition["param"].get<std::string>());
      if (!target) return Fail(where + ".param", "is not a decimal integer");
      model.conditions.push_back({condition["name"].is_string() ? condition["name"].get<std::string>() : "", *target,
                                  condition["op"].is_string() ? condition["op"].get<std::string>() : ""});
    }
    catalog.items.push_back(std::move(model));
    return true;
  }

  // Settles member types first and values second. The order matters because get<std::string> on
  // pick_condition throws for anything but a string.
  bool PopRule(const Json& rule, const std::string& at) {
    if (!rule.is_object()) return Fail(at, "must be an object");
    if (!String(rule, "name", at, true) || !String(rule, "pick_condition", at, false) ||
        !String(rule, "param", at, true))
      return false;
    // Absent and null pass here, other types do not. Without this loop a number would slip
    // through, since Text reads every non-string as empty.
    for (const char* optional : {"event", "coin_rule_name", "coin_num"}) {
      if (rule.contains(optional) && !rule[optional].is_string() && !rule[optional].is_null())
        return Fail(at + "." + optional, "must be a string or null");
    }
    const std::string name = Text(rule, "name");
    if (!IsOneOf(PopRuleKinds, name)) return Fail(at + ".name", "is no pop rule kind: \"" + name + "\"");
    if (!ReadDecimalInt(Text(rule, "param"))) return Fail(at + ".param", "is not a decimal integer");
    if (!IsOneOf(PickConditions, rule["pick_condition"].get<std::string>()))
      return Fail(at + ".pick_condition", "is not ad, direct, double or nopop");
    // An absent or null event reads as empty text, which is not among the occasions, so a pop rule
    // must name its event to pass.
    if (!IsOneOf(Occasions, Text(rule, "event"))) return Fail(at + ".event", "is no occasion: \"" + Text(rule, "event") + "\"");
    const std::string coinRule = Text(rule, "coin_rule_name");
    if (!IsOneOf(CoinRuleNames, coinRule)) return Fail(at + ".coin_rule_name", "is no coin rule: \"" + coinRule + "\"");
    // The amount is examined for fixed_coin only; with rand_coin or no coin rule its text may be
    // anything.
    if (coinRule == "fixed_coin" && !ReadDecimalFloat(Text(rule, "coin_num")))
      return Fail(at + ".coin_num", "is not a decimal number");
    return true;
  }

  // The caller has already made sure that the rule is an object. At least one band is required.
  bool CashRule(const Json& rule, const std::string& at) {
    if (!String(rule, "name", at, true)) return false;
    if (!IsOneOf(CashRuleKinds, Text(rule, "name"))) return Fail(at + ".name", "is no cash rule kind");
    if (!Array(rule, "params", at)) return false;
    if (rule["params"].empty()) return Fail(at + ".params", "has no band");
    for (std::size_t i = 0; i < rule["params"].size(); ++i) {
      const Json& band = rule["params"][i];
      const std::string where = at + ".params[" + std::to_string(i) + "]";
      if (!band.is_object()) return Fail(where, "must be an object");
      if (!String(band, "param", where, false)) return false;
      std::stringstream parts(band["param"].get<std::string>());
      std::string part;
      int numbers = 0;
      // Parts are counted as they parse: "0,10,0.5" reaches 3 and passes, while "0,10" runs out at
      // 2 and is refused after the loop.
      while (numbers < 3 && std::getline(parts, part, ',')) {
        if (!ReadDecimalFloat(part)) return Fail(where + ".param", "is not three comma-separated numbers");
        ++numbers;
      }
      if (numbers < 3) return Fail(where + ".param", "is not three comma-separated numbers");
    }
    return true;
  }

  // Folds absent, null and non-string members into empty text and cannot tell them apart, so type
  // checks have to come before it.
  static std::string Text(const Json& object, const char* name) {
    return object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : "";
  }
  bool Has(const Json& object, const char* name, const std::string& at) {
    // Fail returns false, so the right side both records the message and supplies the result.
    // Object and Array below chain on it the same way.
    return object.contains(name) || Fail(Join(at, name), "is missing");
  }
  bool String(const Json& object, const char* name, const std::string& at, bool nullable) {
    if (!Has(object, name, at)) return false;
    const Json& value = object[name];
    if (value.is_string() || (nullable && value.is_null())) return true;
    return Fail(Join(at, name), nullable ? "must be a string or null" : "must be a string");
  }
  bool Object(const Json& object, const char* name, const std::string& at) {
    return Has(object, name, at) && (object[name].is_object() || Fail(Join(at, name), "must be an object"));
  }
  bool Array(const Json& object, const char* name, const std::string& at) {
    return Has(object, name, at) && (object[name].is_array() || Fail(Join(at, name), "must be an array"));
  }
  // Builds the path shown in messages without a leading dot at the root: "data", then
  // "data.mulit_currency".
  static std::string Join(const std::string& at, const char* name) { return at.empty() ? name : at + "." + name; }
  bool Fail(const std::string& at, const std::string& problem) {
    _error = at.empty() ? problem : at + " " + problem;
    return false;
  }

  std::string _error;
};

}  // namespace

// Runs the same walk as FromJson and drops the catalogs, so both agree on what is acceptable.
std::string ConfigDocument::Check(const nlohmann::ordered_json& config) {
  Checker checker;
  return checker.Root(config) ? std::string() : checker.Error();
}

ConfigDocument ConfigDocument::FromJson(const nlohmann::ordered_json& config, const std::string& origin) {
  Checker checker;
  if (!checker.Root(config)) throw StartError(origin + ": " + checker.Error());
  ConfigDocument document;
  // The whole input is kept, including members the Checker does not look at, and its text is made
  // once here.
  document._answer = config;
  document._answerText = config.dump();
  document._currencies = std::move(checker.currencies);
  return document;
}

ConfigDocument ConfigDocument::Load(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw StartError("cannot read the redeem configuration " + file.string());
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw, so it
  // can be reported as a StartError naming the file.
  const Json config = Json::parse(stream, nullptr, false);
  if (config.is_discarded()) throw StartError(file.string() + ": not valid JSON");
  return FromJson(config, file.string());
}

// Matches the exact, case-sensitive name, which is unique after loading. The pointer leads into
// _currencies and must not outlive this document.
const CurrencyCatalog* ConfigDocument::FindCurrency(const std::string& currency) const {
  const auto found = std::find_if(_currencies.begin(), _currencies.end(),
                                  [&](const CurrencyCatalog& entry) { return entry.currency == currency; });
  return found == _currencies.end() ? nullptr : &*found;
}

}  // namespace Services
