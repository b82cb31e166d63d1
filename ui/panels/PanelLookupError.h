// Thrown to the caller when a panel cannot be reached: no panel of the asked class is registered
// (or it has been destroyed), or no panel manager is in the loaded scenes. Nothing is shown or
// hidden then.
#pragma once

#include <stdexcept>
#include <string>

namespace Nubo {

class PanelLookupError : public std::out_of_range {
 public:
  explicit PanelLookupError(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace Nubo
