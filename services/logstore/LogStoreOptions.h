// How to start the stand-in log store: where its records go, the fault switch it starts with,
// and where it listens. A plain value.
#pragma once

#include "services/common/Fault.h"

#include <filesystem>
#include <map>
#include <string>

namespace Services {

struct LogStoreOptions {
  // The JSON-lines file the records are appended to (created with its folders); empty: records
  // are checked and counted but not kept.
  std::filesystem::path recordsFile;
  // Endpoint path to its switch.
  std::map<std::string, Fault> faults;
  std::string host = "127.0.0.1";
  int port = 0;  // 0: ephemeral
};

}  // namespace Services
