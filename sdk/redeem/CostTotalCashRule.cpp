/*
 * Reads a cash rule's band texts into numbers and, when a decision is asked for, turns the band in
 * force into a ValueLimit. The constructor parses once; after that GetNextValueLimit takes the
 * accumulated amount from the subclass's GetJudgeValue and lets PickParam choose. The amount is
 * asked for again on each call, so the band can move with it.
 */
#include "sdk/redeem/CostTotalCashRule.h"

#include "platform/log/Log.h"
#include "sdk/redeem/RdmBase.h"

#include <stdexcept>

namespace RdmNS {
namespace {

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // At the last piece `comma` is npos, and substr cuts the oversized count at the end of the
    // text. Empty pieces are kept: "1,,5" gives three parts.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

CostTotalParam ParseBand(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("absent band text");
  const std::vector<std::string> parts = SplitAtCommas(*text);
  if (parts.size() < 3) throw std::invalid_argument("band '" + *text + "' has fewer than three numbers");
  return {RdmBase::ParseFloat(parts[0]), RdmBase::ParseFloat(parts[1]), RdmBase::ParseFloat(parts[2])};
}

}  // namespace

const char* ToString(CashRuleManagerType type) {
  switch (type) {
    case CashRuleManagerType::CostTotalCashRule: return "CostTotalCashRule";
    case CashRuleManagerType::RandCostTotalCashRule: return "RandCostTotalCashRule";
    case CashRuleManagerType::Unknow: break;
  }
  return "Unknow";
}

BaseCostTotalCashRule::BaseCostTotalCashRule(std::string currency, const CashRule& cashRule,
                                             const RdmCashSource& source)
    : _currency(std::move(currency)), _source(source) {
  for (const auto& text : cashRule.rules) {
    // The try sits inside the loop so that one unreadable band costs only itself.
    try {
      _param.push_back(ParseBand(text));
    } catch (const std::invalid_argument& error) {
      Engine::Log::Warning(std::string("parse the cash rule with exception:") + error.what());
    }
  }
}

std::string BaseCostTotalCashRule::ToString() const {
  // The qualifier is needed: the member ToString hides the free function here.
  std::string text = std::string(RdmNS::ToString(GetCashRuleManagerType())) + "[currency:" + _currency + " params:";
  for (const CostTotalParam& band : _param) {
    text += "(" + RdmBase::FloatToStirng(band.minAmount) + ";" + RdmBase::FloatToStirng(band.randMin) + "," +
            RdmBase::FloatToStirng(band.randMax) + ")";
  }
  return text + "]";
}

// With bands starting at 0, 10 and 50, an amount of 10 picks the second and 49 still does. An
// amount below the first start gets the first band too. The walk stops at the first later start
// above the amount, so it relies on ascending starts.
const CostTotalParam* BaseCostTotalCashRule::PickParam(float nowValue) const {
  if (_param.empty()) return nullptr;
  std::size_t index = 0;
  while (index + 1 < _param.size() && _param[index + 1].minAmount <= nowValue) ++index;
  return &_param[index];
}

std::optional<ValueLimit> BaseCostTotalCashRule::GetNextValueLimit() const {
  const CostTotalParam* band = PickParam(GetJudgeValue());
  if (band == nullptr) return std::nullopt;
  // Built only when it is written: a decision is on the tap path.
  if (RdmBase::IsDebug()) {
    RdmBase::Log(std::string("pick ") + RdmNS::ToString(GetCashRuleManagerType()) + " params amount:" +
                 RdmBase::FloatToStirng(band->minAmount) + "[" + RdmBase::FloatToStirng(band->randMin) + "," +
                 RdmBase::FloatToStirng(band->randMax) + "]");
  }
  return ValueLimit{GetCashRuleManagerType(), band->randMin, band->randMax};
}

}  // namespace RdmNS
