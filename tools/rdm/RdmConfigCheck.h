// What the configuration checker finds in a remote configuration: a readable summary (currencies,
// items with their conditions, pop rules as built, cash-rule bands), warnings for what the module
// would quietly leave out or never use, and the first error that makes the configuration
// unreadable or a rule unbuildable. Pure function; thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace Tools {

struct RdmConfigReport {
  std::string summary;  // lines ending in '\n'; warnings are lines starting "warning: "
  std::string error;    // empty when the configuration can be used
};

RdmConfigReport CheckRdmConfig(std::string_view text);

}  // namespace Tools
