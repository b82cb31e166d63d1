// The redeem module's analytics sink filled through the ads module: "rdm_open" and
// "rdm_status" become analytics records through Plovex::Log. Any thread.
#pragma once

#include "sdk/redeem/RdmAnalyticsSink.h"

namespace PlovexNS {

class PlovexRdmAnalytics : public RdmNS::RdmAnalyticsSink {
 public:
  void Log(const std::string& eventName, const RdmNS::RdmLogParams& param) override;
};

}  // namespace PlovexNS
