// The two cash rules: bands of (accumulated amount at which the band starts; lowest and highest
// amount paid), picked by the currency's accumulated cash ("cost_total") or by its random-rule
// cash ("rand_cost_total"). Band texts that do not read are logged and skipped. Main thread only;
// the source of the accumulated amounts must outlive the rule.
#pragma once

#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/ValueLimit.h"

#include <string>
#include <vector>

namespace RdmNS {

struct CostTotalParam {
  float minAmount = 0;
  float randMin = 0;
  float randMax = 0;
};

class BaseCostTotalCashRule : public CashRuleManager {
 public:
  BaseCostTotalCashRule(std::string currency, const CashRule& cashRule, const RdmCashSource& source);

  virtual std::string ToString() const;
  std::optional<ValueLimit> GetNextValueLimit() const override;
  virtual CashRuleManagerType GetCashRuleManagerType() const = 0;
  virtual float GetJudgeValue() const = 0;

  const std::vector<CostTotalParam>& Params() const { return _param; }
  // The band for an accumulated amount: the last one reached walking forward from the first
  // while the next band's start is at most the amount. nullptr without bands.
  const CostTotalParam* PickParam(float nowValue) const;

 protected:
  std::string _currency;
  std::vector<CostTotalParam> _param;
  const RdmCashSource& _source;
};

class CostTotalCashRule : public BaseCostTotalCashRule {
 public:
  using BaseCostTotalCashRule::BaseCostTotalCashRule;
  CashRuleManagerType GetCashRuleManagerType() const override { return CashRuleManagerType::CostTotalCashRule; }
  float GetJudgeValue() const override { return _source.GetCash(_currency); }
};

class RandCostTotalCashRule : public BaseCostTotalCashRule {
 public:
  using BaseCostTotalCashRule::BaseCostTotalCashRule;
  CashRuleManagerType GetCashRuleManagerType() const override { return CashRuleManagerType::RandCostTotalCashRule; }
  float GetJudgeValue() const override { return _source.GetRandCash(_currency); }
};

const char* ToString(CashRuleManagerType type);

}  // namespace RdmNS
