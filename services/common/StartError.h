// The one error a stand-in service throws: it could not start (address in use, data file
// missing or malformed, database unreadable, bad key). The message says which and why.
#pragma once

#include <stdexcept>
#include <string>

namespace Services {

class StartError : public std::runtime_error {
 public:
  explicit StartError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Services
