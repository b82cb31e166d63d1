// The identity the redeem module starts with: the game, the device and the install's channel.
// A plain value, copied on every hand-over.
#pragma once

#include <string>

namespace RdmNS {

struct InitInfo {
  std::string gameId;
  std::string system = "android";
  std::string idfa;
  std::string gameVersion;
  std::string deviceId;
  std::string channel;
  std::string packageName;
};

}  // namespace RdmNS
