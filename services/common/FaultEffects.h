// What a fault switch does to one request: the shared part of every stand-in endpoint (see
// Fault.h for the order of effects). Thread-safe; the delay blocks the calling worker thread.
#pragma once

#include "services/common/Fault.h"

#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

namespace Services {

// A body that strict Base64 decoding refuses and that is no JSON either.
constexpr std::string_view NotBase64Body = "!! this answer is not Base64 !!";

// Waits the fault's delay, then drops the connection or answers the error status. True when the
// fault took the request over and the handler must not serve it; `logPrefix` starts the log line.
bool PreemptByFault(const Fault& fault, const httplib::Request& request, httplib::Response& response,
                    std::string_view logPrefix);

// The oversized or not-Base64 body that replaces a served answer, or nullopt when the fault
// spoils no body that way.
std::optional<std::string> SpoiltBody(const Fault& fault);

// Takes the fault's `omit` member out of a JSON answer, at its top level and inside "data".
void OmitMember(const Fault& fault, nlohmann::ordered_json& answer);

// A short description for log lines ("none", "delay=200,status=500"...).
std::string DescribeFault(const Fault& fault);

}  // namespace Services
