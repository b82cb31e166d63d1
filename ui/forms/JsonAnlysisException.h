// Thrown by the form framework for configuration it cannot use: a key/value file that is missing
// or malformed, and a canvas without a tagged UI camera. Carries a message only.
#pragma once

#include <stdexcept>
#include <string>

namespace Qorvin::CommonUI {

class JsonAnlysisException : public std::runtime_error {
 public:
  explicit JsonAnlysisException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Qorvin::CommonUI
