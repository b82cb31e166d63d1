// The redeem module's status: not started, loading its configuration, open, or closed for the
// rest of the process.
#pragma once

#include <cstdint>

namespace RdmNS {

enum class RdmStatus : std::int32_t { NOT_INIT = 0, INITING = 1, RDM_OPEN = 2, RDM_CLOSE = 3 };

const char* ToString(RdmStatus status);

}  // namespace RdmNS
