/*
 * Keeps at most one fault per endpoint in a map that one mutex guards; an endpoint without an
 * entry has no fault. Set checks the name against the endpoint list, which is const and so read
 * without the lock, then stores or erases. Take gives a request its own copy, so the lock is not
 * held while the fault acts.
 */
#include "services/common/FaultBoard.h"

#include <algorithm>

namespace Services {

FaultBoard::FaultBoard(std::vector<std::string> endpoints) : _endpoints(std::move(endpoints)) {}

bool FaultBoard::Has(const std::string& endpoint) const {
  return std::find(_endpoints.begin(), _endpoints.end(), endpoint) != _endpoints.end();
}

bool FaultBoard::Set(const std::string& endpoint, const Fault& fault) {
  if (!Has(endpoint)) return false;
  std::lock_guard lock(_mutex);
  if (fault.IsNone()) {
    _faults.erase(endpoint);
  } else {
    _faults[endpoint] = fault;
  }
  return true;
}

void FaultBoard::Clear(const std::string& endpoint) {
  std::lock_guard lock(_mutex);
  _faults.erase(endpoint);
}

void FaultBoard::ClearAll() {
  std::lock_guard lock(_mutex);
  _faults.clear();
}

Fault FaultBoard::Take(const std::string& endpoint) {
  std::lock_guard lock(_mutex);
  const auto found = _faults.find(endpoint);
  if (found == _faults.end()) return {};
  Fault fault = found->second;
  // With times 2, the first call leaves 1 and the second erases the entry; 0 never counts down.
  if (found->second.times > 0 && --found->second.times == 0) _faults.erase(found);
  return fault;
}

std::map<std::string, Fault> FaultBoard::Snapshot() const {
  std::lock_guard lock(_mutex);
  std::map<std::string, Fault> all;
  for (const std::string& endpoint : _endpoints) {
    const auto found = _faults.find(endpoint);
    all[endpoint] = found == _faults.end() ? Fault{} : found->second;
  }
  return all;
}

}  // namespace Services
