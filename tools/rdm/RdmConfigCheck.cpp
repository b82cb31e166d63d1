/*
 * Reads a remote configuration and describes it by building its rules through the SDK's own
 * parser, so the report reflects what that parser makes of them. Each currency goes through items,
 * cash rule and pop rules in turn, all appending to one summary string. Oddities become warnings
 * and the walk goes on; an unreadable text or a pop rule that throws while being built ends it and
 * fills the error.
 */
#include "tools/rdm/RdmConfigCheck.h"

#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/CostTotalCashRule.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmConfig.h"

#include <algorithm>
#include <array>
#include <set>

namespace Tools {
namespace {

using namespace RdmNS;

// The names the game sends (its currencies and reward occasions) and the counters items may ask for.
constexpr std::array<std::string_view, 3> Currencies = {"USD", "Amazon", "GIFT"};
// The size must match the number of names: a larger one would pad the array with empty views, and
// an empty event name would then pass as known. Case counts, as in "FlyAm" beside "FlyAM1".
constexpr std::array<std::string_view, 19> Occasions = {
    "FreePP", "FlyPP",   "PassLevel", "Combo",    "BigNumber", "BallPP", "LevelPP", "FlyPP1", "FlyPP2",  "LevelUpPP",
    "BonusTimePP", "FreeAm", "FlyAm", "BallAm", "iPhoneRv", "LevelAM", "GiftRv", "FlyAM1", "FlyAM2"};
constexpr std::array<std::string_view, 3> Counters = {"active_day", "cp_level", "show_ad_number"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Lets a cash rule be built without any player's cash; the checker reads only the rule's bands, so
// the zeros do not reach the report.
struct NoCash : RdmCashSource {
  float GetCash(const std::string&) const override { return 0; }
  float GetRandCash(const std::string&) const override { return 0; }
};

// Random draws give their lower bound and the clock stays at the epoch, so nothing a rule takes
// from here varies between runs.
std::shared_ptr<const RdmEnvironment> Unused() {
  return std::make_shared<const RdmEnvironment>(RdmEnvironment{
      [](int min, int) { return min; }, [](float min, float) { return min; },
      [] { return std::chrono::system_clock::time_point(); }});
}

// Quotes a present text, so an empty one prints as "" and cannot be mistaken for an absent one,
// which prints as null without quotes.
std::string Text(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "null"; }

void Warn(std::string& summary, const std::string& text) { summary += "warning: " + text + "\n"; }

// Items are numbered from 0 in the order of the configuration, and the warnings use the same
// numbers.
void DescribeItems(const CurrencyConfig& config, std::string& summary) {
  for (std::size_t i = 0; i < config.items.size(); ++i) {
    const RdmItem& item = config.items[i];
    summary += "  item " + std::to_string(i) + " " + Text(item.name) + " value " + RdmBase::FloatToStirng(item.value);
    std::string needs;
    for (const RdmItemCondition& condition : item.conditions) {
      needs += (needs.empty() ? "" : ", ") + condition.name.value_or("null") + " >= " + std::to_string(condition.value);
      if (!condition.name || !Contains(Counters, *condition.name)) {
        Warn(summary, "item " + std::to_string(i) + " of " + config.currency + ": condition " + Text(condition.name) +
                          " is no counter of the module and always reads 0");
      }
    }
    summary += needs.empty() ? "\n" : "; needs " + needs + "\n";
  }
}

void DescribeCashRule(const CurrencyConfig& config, std::string& summary) {
  // Declared before the rule so that it outlives it, as the parser is handed a reference to it.
  const NoCash cash;
  const auto rule = ConfigParser::ParseCashRule(config.currency, config.cashRule, cash);
  if (!rule) {
    Warn(summary, config.currency + ": cash rule " + Text(config.cashRule.name) +
                      " is no known kind; every popup of this currency is refused");
    return;
  }
  // The name is read without a test, so this counts on the parser giving no rule for a null name.
  summary += "  cash rule " + *config.cashRule.name + ":";
  for (const CostTotalParam& band : rule->Params()) {
    summary += " (" + RdmBase::FloatToStirng(band.minAmount) + "; " + RdmBase::FloatToStirng(band.randMin) + " to " +
               RdmBase::FloatToStirng(band.randMax) + ")";
  }
  summary += "\n";
  // Each text gives at most one band, and the unsigned subtraction depends on that. With 5 texts
  // and 3 bands, 2 were skipped.
  const std::size_t skipped = config.cashRule.rules.size() - rule->Params().size();
  if (skipped > 0) Warn(summary, config.currency + ": " + std::to_string(skipped) + " cash-rule band texts do not read and are left out");
  if (rule->Params().empty()) Warn(summary, config.currency + ": the cash rule has no band; every popup is refused");
  const auto& bands = rule->Params();
  // Compares neighbours only, which is enough to find any descent. Lower amounts 10, 50, 20 warn
  // at the third band because 20 is below 50; equal amounts pass. One warning per currency
  // suffices, hence the break.
  for (std::size_t i = 1; i < bands.size(); ++i) {
    if (bands[i].minAmount < bands[i - 1].minAmount) {
      Warn(summary, config.currency + ": bands are not in ascending order; a band after a larger one is reached only past the larger");
      break;
    }
  }
}

// False (with the error) when a rule cannot be built.
bool DescribePopRules(const CurrencyConfig& config, std::string& summary, std::string& error) {
  // Holds the events of rules that were built and name one. A rule of unknown kind never gets
  // here, so it does not make a later rule for the same event look like a replacement.
  std::set<std::string> events;
  for (std::size_t i = 0; i < config.popRules.size(); ++i) {
    const PopRule& popRule = config.popRules[i];
    const std::string where = config.currency + " pop rule " + std::to_string(i);
    std::unique_ptr<BaseEventPopManager> rule;
    try {
      // Building can fail in two ways: RdmRuleError ends the whole check, while a null result only
      // means an unknown kind and costs that one rule.
      rule = ConfigParser::ParsePopRule(popRule, Unused());
    } catch (const RdmRuleError& failure) {
      error = "rule unbuildable: " + where + ": " + failure.what();
      return false;
    }
    if (!rule) {
      Warn(summary, where + ": kind " + Text(popRule.name) + " is unknown; the rule is left out");
      continue;
    }
    // The cast to FixedCoinRule holds only because the type is tested first; the other kind has no
    // fixed value to show.
    const std::string coin = rule->GetCoinRule().GetCoinRuleType() == CoinRuleType::Fixed
                                 ? "fixed " + RdmBase::FloatToStirng(static_cast<const FixedCoinRule&>(rule->GetCoinRule()).FixedValue())
                                 : "random";
    // Written before the event is looked at, so a rule with a null event still appears in the
    // summary, followed by its warning.
    summary += "  " + rule->ToString() + " pick " + ToString(popRule.pickCondition) + ", coin " + coin + "\n";
    if (!popRule.eventName) {
      Warn(summary, where + ": the event is null; the rule is left out");
      continue;
    }
    if (!Contains(Occasions, *popRule.eventName)) {
      Warn(summary, where + ": event \"" + *popRule.eventName + "\" is not an occasion the game asks for");
    }
    // insert reports false in second when the event is already in the set, so a third rule for one
    // event warns again.
    if (!events.insert(*popRule.eventName).second) {
      Warn(summary, where + ": a later rule for \"" + *popRule.eventName + "\" replaces the earlier one");
    }
  }
  return true;
}

}  // namespace

RdmConfigReport CheckRdmConfig(std::string_view text) {
  RdmConfigReport report;
  std::string reason;
  const auto config = RdmConfig::Read(text, reason);
  if (!config) {
    report.error = "unreadable: " + reason;
    return report;
  }
  // A reference into the report, so every early return carries the lines written so far.
  std::string& summary = report.summary;
  summary += std::string("isSuccess: ") + (config->isSuccess ? "true" : "false") + "\n";
  // A refusal does not stop the check; the currencies, if there are any, are still described.
  if (!config->isSuccess) summary += "the service refuses: the module stays closed\n";
  for (const auto& [name, currency] : config->currencyMap) {
    summary += "currency " + name + " (" + (currency.isFloat ? "fractional" : "whole numbers") + "): " +
               std::to_string(currency.items.size()) + " items, " + std::to_string(currency.popRules.size()) +
               " pop rules\n";
    if (!Contains(Currencies, name)) Warn(summary, "currency \"" + name + "\" is not one the game knows");
    DescribeItems(currency, summary);
    DescribeCashRule(currency, summary);
    // The first rule that cannot be built ends the report, so the currencies after it are not
    // described.
    if (!DescribePopRules(currency, summary, report.error)) return report;
  }
  return report;
}

}  // namespace Tools
