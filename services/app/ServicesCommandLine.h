// The command line of noteswipe-services: both stand-ins' options from argv. Parsing reports
// errors as CLI11 does (message and exit status); it never starts anything.
#pragma once

#include "services/logstore/LogStoreOptions.h"
#include "services/redeem/RedeemServiceOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace Services {

struct ServicesCommandLine {
  RedeemServiceOptions redeem;
  LogStoreOptions logStore;
};

// Splits "ENDPOINT:SWITCHES" ("/submitV2:status=500,times=1"); the error text when malformed.
std::optional<std::pair<std::string, Fault>> ParseEndpointFault(const std::string& text, std::string& error);

// nullopt when the program should exit at once with `exitCode` (help, or a parse error already
// printed).
std::optional<ServicesCommandLine> ParseServicesCommandLine(int argc, char** argv, int& exitCode);

}  // namespace Services
