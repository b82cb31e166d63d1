// The fault switches of one service, one per endpoint path. Thread-safe: the admin endpoint and
// the owning process set switches while request threads take them.
#pragma once

#include "services/common/Fault.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Services {

class FaultBoard {
 public:
  // The endpoints (paths such as "/submitV2") this board accepts switches for.
  explicit FaultBoard(std::vector<std::string> endpoints);

  // False (and nothing changes) for an endpoint the service does not have. A fault that does
  // nothing clears the endpoint.
  bool Set(const std::string& endpoint, const Fault& fault);
  void Clear(const std::string& endpoint);
  void ClearAll();

  // The fault for one request of the endpoint (none when unset); a fault set for a number of
  // times counts this request and clears itself after its last one.
  Fault Take(const std::string& endpoint);

  // Every endpoint with its current switch, for the admin endpoint.
  std::map<std::string, Fault> Snapshot() const;
  bool Has(const std::string& endpoint) const;

 private:
  const std::vector<std::string> _endpoints;
  mutable std::mutex _mutex;
  std::map<std::string, Fault> _faults;
};

}  // namespace Services
