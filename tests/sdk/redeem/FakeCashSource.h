// Accumulated amounts per currency, set directly by a test.
#pragma once

#include "sdk/redeem/ValueLimit.h"

#include <map>
#include <string>

namespace RdmNS::Testing {

// Values may be changed after a rule was built on this source. A currency without an entry counts
// as zero, so a test sets only the figures it needs.
struct FakeCashSource : RdmCashSource {
  std::map<std::string, float> cash;
  std::map<std::string, float> randCash;

  float GetCash(const std::string& currency) const override {
    const auto it = cash.find(currency);
    return it == cash.end() ? 0.f : it->second;
  }
  float GetRandCash(const std::string& currency) const override {
    const auto it = randCash.find(currency);
    return it == randCash.end() ? 0.f : it->second;
  }
};

}  // namespace RdmNS::Testing
