// Where the redeem module's analytics events ("rdm_open", "rdm_status") go: the ads module's
// analytics fills this in at start-up; with none set the events are dropped. Parameters are
// text to text, in the order given. Called on the main thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace RdmNS {

using RdmLogParams = std::vector<std::pair<std::string, std::string>>;

class RdmAnalyticsSink {
 public:
  virtual ~RdmAnalyticsSink() = default;
  virtual void Log(const std::string& eventName, const RdmLogParams& param) = 0;
};

}  // namespace RdmNS
