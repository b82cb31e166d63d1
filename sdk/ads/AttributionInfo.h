// The install's attribution as handed to the game: four texts, each possibly absent. A plain value.
#pragma once

#include <optional>
#include <string>

namespace PlovexNS {

struct AttributionInfo {
  std::optional<std::string> network;
  std::optional<std::string> campaign;
  std::optional<std::string> adgroup;
  std::optional<std::string> createive;
};

}  // namespace PlovexNS
