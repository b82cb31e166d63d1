// What the ad interface tells about one shown ad: the serving network, its placement, the ad
// source and extra members. Implementations are immutable once made, so they may be read from
// any thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace PlovexNS {

// Text to text in insertion order.
using InfoMap = std::vector<std::pair<std::string, std::string>>;

class CallbackInfo {
 public:
  virtual ~CallbackInfo() = default;
  virtual std::string GetNetworkFirmId() const = 0;
  virtual std::string GetNetworkPlacement() const = 0;
  virtual std::string GetAdSourceId() const = 0;
  virtual InfoMap GetAdditionInfo() const = 0;
};

}  // namespace PlovexNS
