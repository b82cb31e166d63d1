// How a popup's amount is found within the range of the cash rule: drawn at random ("rand_coin",
// the default) or fixed by the configuration ("fixed_coin"). Main thread only.
#pragma once

#include "sdk/redeem/RdmEnvironment.h"
#include "sdk/redeem/ValueLimit.h"

#include <cstdint>
#include <memory>

namespace RdmNS {

enum class CoinRuleType : std::int32_t { Rand = 0, Fixed = 1, Unknow = 2 };

const char* ToString(CoinRuleType type);

class CoinRule {
 public:
  virtual ~CoinRule() = default;
  virtual float GetValue(const ValueLimit& vl) const = 0;
  virtual CoinRuleType GetCoinRuleType() const = 0;
};

// Uniform between the range's ends, both included.
class RandCoinRule : public CoinRule {
 public:
  explicit RandCoinRule(std::shared_ptr<const RdmEnvironment> environment) : _environment(std::move(environment)) {}
  float GetValue(const ValueLimit& vl) const override { return _environment->randomFloat(vl.minLimit, vl.maxLimit); }
  CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Rand; }

 private:
  std::shared_ptr<const RdmEnvironment> _environment;
};

// The fixed amount under a "rand_cost_total" range; under "cost_total" only while it is strictly
// below the range's upper end; -1 (not shown) otherwise.
class FixedCoinRule : public CoinRule {
 public:
  explicit FixedCoinRule(float fixedValue) : _fixedValue(fixedValue) {}
  float GetValue(const ValueLimit& vl) const override;
  CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Fixed; }
  float FixedValue() const { return _fixedValue; }

 private:
  float _fixedValue;
};

}  // namespace RdmNS
