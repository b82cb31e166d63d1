// The range the next reward amount of a currency is drawn from, and the interface of the cash
// rules that produce it from what the player has accumulated. Values; main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace RdmNS {

enum class CashRuleManagerType : std::int32_t { Unknow = 0, CostTotalCashRule = 1, RandCostTotalCashRule = 2 };

struct ValueLimit {
  CashRuleManagerType cashRuleManagerType = CashRuleManagerType::Unknow;
  float minLimit = 0;
  float maxLimit = 0;
};

class CashRuleManager {
 public:
  virtual ~CashRuleManager() = default;
  // nullopt when the rule has no band to pick from.
  virtual std::optional<ValueLimit> GetNextValueLimit() const = 0;
};

// What the cash rules measure: per currency, the accumulated cash and the part of it that
// random coin rules paid. The achievement manager is the real source.
class RdmCashSource {
 public:
  virtual ~RdmCashSource() = default;
  virtual float GetCash(const std::string& currency) const = 0;
  virtual float GetRandCash(const std::string& currency) const = 0;
};

}  // namespace RdmNS
