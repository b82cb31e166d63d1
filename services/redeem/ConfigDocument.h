// The configuration the stand-in serves on the configuration request, read from its data file,
// and the items model the reviews check submissions against. Immutable after loading, so any
// thread may read it.
//
// Loading is strict: the file must have exactly the member types of the answer format (strings
// where the game's reader expects strings), and every rule must be one the game can build (known
// pop-rule and cash-rule kinds, known occasions, decimal parameters). A stand-in that served a
// configuration the game rejects would only hide the mistake in its own data.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Services {

struct ItemCondition {
  std::string name;  // "active_day", "cp_level", "show_ad_number"
  int target = 0;
  std::string op;  // operator name as configured; empty when null
};

struct CatalogItem {
  std::string name;
  float value = 0;
  std::vector<ItemCondition> conditions;
};

struct CurrencyCatalog {
  std::string currency;
  bool isFloat = false;
  std::vector<CatalogItem> items;
};

class ConfigDocument {
 public:
  // Throws StartError naming the file and the first problem.
  static ConfigDocument Load(const std::filesystem::path& file);
  // The first problem of a configuration text, or the empty text when it is servable.
  static std::string Check(const nlohmann::ordered_json& config);
  // Throws StartError (with `origin` in the message) when Check finds a problem.
  static ConfigDocument FromJson(const nlohmann::ordered_json& config, const std::string& origin);

  // The answer, in the member order of the file, and its compact text.
  const nlohmann::ordered_json& Answer() const { return _answer; }
  const std::string& AnswerText() const { return _answerText; }
  // Null when the currency is not configured. A later entry of the same name replaces an
  // earlier one, as the game reads it.
  const CurrencyCatalog* FindCurrency(const std::string& currency) const;
  const std::vector<CurrencyCatalog>& Currencies() const { return _currencies; }

 private:
  nlohmann::ordered_json _answer;
  std::string _answerText;
  std::vector<CurrencyCatalog> _currencies;
};

}  // namespace Services
