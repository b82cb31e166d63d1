// The popup decisions of an opened configuration: one CurrencyPopManager per configured
// currency. Building throws RdmRuleError when a pop rule cannot be built. Main thread only;
// `source` must outlive the manager.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/CurrencyPopManager.h"
#include "sdk/redeem/RdmConfig.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RdmNS {

class RdmPopManager {
 public:
  RdmPopManager(const RdmConfig& rdmConfig, const RdmCashSource& source,
                std::shared_ptr<const RdmEnvironment> environment);

  CanShowResult CanShow(const std::string& currency, const std::string& eventName);
  CurrencyPopManager* Find(const std::string& currency);

 private:
  std::vector<std::pair<std::string, std::unique_ptr<CurrencyPopManager>>> _popManagers;
};

}  // namespace RdmNS
