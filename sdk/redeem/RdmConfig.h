// The remote configuration of the redeem module and its reader. Parse() turns the decrypted
// answer of the configuration service into the model, or nullopt when the text is not a
// readable configuration (a wrong JSON type anywhere, a missing member, an unreadable number).
// Texts that the service may send as null are std::optional. Plain values; main thread only
// (Parse writes the module log).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RdmNS {

enum class PickCondition : std::int32_t { ad = 0, direct = 1, doubleRule = 2, nopop = 3 };

// "direct", "double", "nopop" by their exact text; every other text (and none) is ad.
PickCondition ToPickCondition(const std::optional<std::string>& text);
const char* ToString(PickCondition pickCondition);

struct RdmItemCondition {
  std::optional<std::string> name;  // "active_day", "cp_level" or "show_ad_number"
  std::int32_t value = 0;
  std::optional<std::string> textId;  // never filled from the configuration
  std::optional<std::string> op;

  // The counter's current value from the live module's achievements (0 for an unknown name;
  // defined in sdk_redeem, not in the rules library).
  std::int32_t GetNowValue() const;
  bool IsReach() const { return GetNowValue() >= value; }
};

struct RdmItem {
  std::string currency;
  std::optional<std::string> name;
  float value = 0;
  std::vector<RdmItemCondition> conditions;

  // Enough cash in the currency and every condition reached (reads the live module; defined in
  // sdk_redeem, not in the rules library).
  bool CanBuy() const;
};

struct PopRule {
  std::optional<std::string> name;
  PickCondition pickCondition = PickCondition::ad;
  std::optional<std::string> param;
  std::optional<std::string> eventName;
  std::optional<std::string> coinRuleName;
  std::optional<std::string> coinNum;
};

struct CashRule {
  std::optional<std::string> name;
  std::vector<std::optional<std::string>> rules;
};

struct CurrencyConfig {
  std::string currency;
  bool isFloat = false;
  std::vector<RdmItem> items;
  std::vector<PopRule> popRules;
  CashRule cashRule;
};

class RdmConfig {
 public:
  bool isSuccess = false;
  // In the order the currencies first appeared; a repeated name replaces the earlier entry.
  std::vector<std::pair<std::string, CurrencyConfig>> currencyMap;

  static std::optional<RdmConfig> Parse(const std::optional<std::string>& jsonStr);
  // Parse without the module log, saying why a text is unreadable (the first fault found, with
  // its path such as ".data.mulit_currency[0].item_configs[1].value").
  static std::optional<RdmConfig> Read(std::string_view jsonStr, std::string& reason);

  std::vector<std::string> GetAllCurrency() const;
  // nullptr when the currency is not configured.
  const std::vector<RdmItem>* GetAllItems(const std::string& currency) const;
  const CurrencyConfig* FindCurrency(const std::string& currency) const;
  void SetCurrency(CurrencyConfig config);

  // A diagnostic text for logs.
  std::string ToString() const;
};

}  // namespace RdmNS
