/*
 * Builds a set of review rules from JSON and judges parsed submissions against it. Load only
 * parses the file; FromJson starts from the defaults and throws StartError at the first bad
 * member, so a half-read set never reaches a caller. RefusalReason is a chain of early returns, so
 * its order decides which message a submission with several failings gets. It changes nothing and
 * relies on the caller for the day's accepted count. IsConfigRefused stands apart from that chain
 * and consults just the two refusal lists.
 */
#include "services/redeem/ReviewRules.h"

#include "services/common/StartError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

namespace Services {

namespace {

// The comparison operators by name, as the game's configuration names them; a condition with no
// or an unknown operator needs its counter at least at the target, as the game's own check does.
bool ConditionMet(const std::string& op, long long now, long long target) {
  // "lessThan" includes the target and "less" does not: with a target of 5, a counter of 5 meets
  // the first and fails the second.
  if (op == "lessThan") return now <= target;
  if (op == "less") return now < target;
  if (op == "more") return now > target;
  if (op == "equal") return now == target;
  // "moreThan" has no branch of its own and ends here, so a counter of 5 meets a target of 5,
  // while "more" would need 6.
  return now >= target;
}

// A condition named "active_day" reads the submitted "RDM_active_day". A missing or unreadable
// counter counts as 0, which can still meet a "less" or "lessThan" condition.
long long CounterValue(const Submission& submission, const std::string& name) {
  const auto found = submission.achievement.find("RDM_" + name);
  if (found == submission.achievement.end()) return 0;
  long long value = 0;
  const std::string& text = found->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is checked too: "12x"
  // gives 0, not 12. A number too large for long long sets the error and also gives 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of holds for an empty range. The unsigned char parameter
  // matters: isspace is undefined for the negative values that bytes above 127 can have as plain
  // char.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::vector<std::string> TextList(const nlohmann::json& value, const std::string& what) {
  if (!value.is_array()) throw StartError(what + " must be an array of strings");
  std::vector<std::string> texts;
  for (const auto& entry : value) {
    if (!entry.is_string()) throw StartError(what + " must be an array of strings");
    texts.push_back(entry.get<std::string>());
  }
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

std::string FloatText(float value) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  // to_chars writes no terminating zero, so result.ptr marks the end of the text. The shortest
  // form of any float fits easily in 64 characters, hence no error check.
  return std::string(text.data(), result.ptr);
}

// The game's e-mail pattern, ^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|
// (([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$, matched by hand: no class holds '@'
// or ']' and the last label holds no '.', so every part has exactly one place to be.
bool IsWellFormedEmail(const std::string& email) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isLabel = [&](char c) { return isDigit(c) || isLetter(c) || c == '-'; };
  const auto all = [](std::string_view text, auto test) {
    // The emptiness test is needed because all_of accepts an empty range; without it "@b.com" and
    // "a@b..com" would pass.
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
  };

  // Splitting at the first '@' is enough: a second one falls into the domain, where no character
  // test admits it.
  const std::size_t at = email.find('@');
  if (at == std::string::npos) return false;
  if (!all(std::string_view(email).substr(0, at), [&](char c) { return isLabel(c) || c == '_' || c == '.'; }))
    return false;
  std::string_view domain = std::string_view(email).substr(at + 1);
  if (!domain.empty() && domain.back() == ']') domain.remove_suffix(1);
  const std::size_t lastDot = domain.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  const std::string_view last = domain.substr(lastDot + 1);
  // Letters and digits may not mix in the last label: "com" and "12" pass, "c0m" does not.
  const bool lastOk = (last.size() >= 2 && last.size() <= 4 && all(last, isLetter)) ||
                      (last.size() >= 1 && last.size() <= 3 && all(last, isDigit));
  if (!lastOk) return false;

  std::string_view labels = domain.substr(0, lastDot + 1);  // each label ends with '.'
  // front() is valid here because labels holds at least the dot found above.
  const bool bracketed = labels.front() == '[';
  if (bracketed) labels.remove_prefix(1);
  int count = 0;
  while (!labels.empty()) {
    const std::size_t dot = labels.find('.');
    const std::string_view label = labels.substr(0, dot);
    if (bracketed ? !(label.size() <= 3 && all(label, isDigit)) : !all(label, isLabel)) return false;
    labels.remove_prefix(dot + 1);
    ++count;
  }
  return bracketed ? count == 3 : count >= 1;
}

ReviewRules ReviewRules::FromJson(const nlohmann::json& json, const std::string& origin) {
  if (!json.is_object()) throw StartError(origin + ": the review rules are not a JSON object");
  ReviewRules rules;
  for (const auto& item : json.items()) {
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    const std::string what = origin + ": " + name;
    const auto boolean = [&](bool& target) {
      if (!value.is_boolean()) throw StartError(what + " must be a boolean");
      target = value.get<bool>();
    };
    if (name == "requireKnownItem") {
      boolean(rules.requireKnownItem);
    } else if (name == "refuseBelowItemValue") {
      boolean(rules.refuseBelowItemValue);
    } else if (name == "requireConditions") {
      boolean(rules.requireConditions);
    } else if (name == "requireValidContact") {
      boolean(rules.requireValidContact);
    } else if (name == "allowAllAmount") {
      boolean(rules.allowAllAmount);
    } else if (name == "maxAcceptedPerDevicePerItemPerDay") {
      // Checked as long long before the narrowing to int, so 3000000000 is refused instead of
      // wrapping. 1.0 is refused as well, because JSON reads it as a floating-point number.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000)
        throw StartError(what + " must be a whole number from 0");
      rules.maxAcceptedPerDevicePerItemPerDay = value.get<int>();
    } else if (name == "allAmountMinimum") {
      if (!value.is_object()) throw StartError(what + " must be an object of currency to number");
      for (const auto& [currency, minimum] : value.items()) {
        // Held to a float's range, as the game's balances are floats.
        if (!minimum.is_number() || !std::isfinite(minimum.get<double>()) ||
            std::fabs(minimum.get<double>()) > std::numeric_limits<float>::max())
          throw StartError(what + "." + currency + " must be a number within float range");
        rules.allAmountMinimum[currency] = minimum.get<float>();
      }
    } else if (name == "refusedDevices") {
      rules.refusedDevices = TextList(value, what);
    } else if (name == "refusedChannels") {
      rules.refusedChannels = TextList(value, what);
    } else {
      // Refusing unknown names keeps a misspelt rule from silently leaving its default in force.
      throw StartError(origin + ": unknown review rule \"" + name + "\"");
    }
  }
  return rules;
}

ReviewRules ReviewRules::Load(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw StartError("cannot read the review rules " + file.string());
  // With exceptions switched off, a syntax error or an empty file yields a discarded value, which
  // becomes a StartError naming the file.
  const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
  if (json.is_discarded()) throw StartError(file.string() + ": not valid JSON");
  return FromJson(json, file.string());
}

std::optional<std::string> RefusalReason(const ReviewRules& rules, const ConfigDocument& config,
                                         const Submission& submission, int acceptedToday) {
  const CashInfo& cash = submission.cashInfo;
  const CurrencyCatalog* currency = config.FindCurrency(cash.itemCurrency);
  if (currency == nullptr) return "unknown currency " + cash.itemCurrency;
  // The game sends 32-bit floats; compare in that precision so 0.1 matches "0.1".
  const float amount = static_cast<float>(cash.amount);
  const float claimed = static_cast<float>(cash.itemValue);

  // The whole balance is handled before the catalog lookup, so it has no configured value or
  // conditions to meet; the claimed item value serves as the balance. A claim of 7.3 against a
  // minimum of 10 gives "the whole balance 7.3 is below the minimum 10".
  if (cash.itemName == AllAmountItemName) {
    if (!rules.allowAllAmount) return std::string("a cash-out of the whole balance is not allowed");
    const auto minimum = rules.allAmountMinimum.find(currency->currency);
    if (minimum != rules.allAmountMinimum.end() && claimed < minimum->second)
      return "the whole balance " + FloatText(claimed) + " is below the minimum " + FloatText(minimum->second);
    if (rules.refuseBelowItemValue && amount < claimed)
      return "amount " + FloatText(amount) + " is below the item value " + FloatText(claimed);
  } else {
    const auto item = std::find_if(currency->items.begin(), currency->items.end(),
                                   [&](const CatalogItem& entry) { return entry.name == cash.itemName; });
    if (item == currency->items.end()) {
      // With requireKnownItem off, an item outside the catalog skips the value, amount and
      // condition checks, but the contact check and the daily limit below still apply.
      if (rules.requireKnownItem) return "unknown item " + cash.itemName + " of " + currency->currency;
    } else {
      // No rule switches this check off, and it has no tolerance: a claim of 7.31 for an item of
      // 7.3 is refused.
      if (claimed != item->value)
        return "item value " + FloatText(claimed) + " is not the value " + FloatText(item->value) + " of " + item->name;
      if (rules.refuseBelowItemValue && amount < item->value)
        return "amount " + FloatText(amount) + " is below the item value " + FloatText(item->value);
      if (rules.requireConditions) {
        // The first unmet condition ends the review. With no operator, a counter of 3 and a target
        // of 7 read "condition active_day not met: 3 moreThan 7"; the missing operator is spelled
        // out as the comparison ConditionMet falls back to.
        for (const ItemCondition& condition : item->conditions) {
          const long long now = CounterValue(submission, condition.name);
          if (!ConditionMet(condition.op, now, condition.target))
            return "condition " + condition.name + " not met: " + std::to_string(now) + " " +
                   (condition.op.empty() ? "moreThan" : condition.op) + " " + std::to_string(condition.target);
        }
      }
    }
  }
  if (rules.requireValidContact) {
    if (IsBlank(cash.paypalAccount)) return std::string("the payout account is empty");
    if (!IsWellFormedEmail(cash.email)) return std::string("the e-mail address is not valid");
  }
  // acceptedToday must not include the submission under review: with a limit of 1, the first
  // arrives with 0 and passes, the next arrives with 1 and is refused.
  if (rules.maxAcceptedPerDevicePerItemPerDay > 0 && acceptedToday >= rules.maxAcceptedPerDevicePerItemPerDay)
    return "this device already cashed out " + cash.itemName + " today";
  return std::nullopt;
}

bool IsConfigRefused(const ReviewRules& rules, const std::string& deviceId, const std::string& channel) {
  // Either list is enough to refuse; matches are exact and case-sensitive.
  return Contains(rules.refusedDevices, deviceId) || Contains(rules.refusedChannels, channel);
}

}  // namespace Services
