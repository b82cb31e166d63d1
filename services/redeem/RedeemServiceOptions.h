// How to start the stand-in redeem service: where its data and database are, its AES key, the
// offset of its clock and the fault switches it starts with. A plain value.
#pragma once

#include "services/common/Fault.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Services {

// The example key the game's redeem module uses by default, so both agree out of the box. Any
// real deployment sets its own key; it is never written to a log.
constexpr std::string_view DefaultRedeemKey = "Kq4mTz8wRb2nLx7P";

// The checkout's data/services folder (ConfigFileName and RulesFileName live there).
std::filesystem::path DefaultServicesDataDir();

constexpr std::string_view ConfigFileName = "redeem_config.json";
constexpr std::string_view RulesFileName = "review_rules.json";

struct RedeemServiceOptions {
  std::filesystem::path dataDir = DefaultServicesDataDir();
  // Override the files of dataDir when not empty.
  std::filesystem::path configFile;
  std::filesystem::path rulesFile;
  // The SQLite file of the reviews (created with its folders); empty: an in-memory database.
  std::filesystem::path databasePath;
  std::string key = std::string(DefaultRedeemKey);
  // Added to the real clock for every time the service tells or records.
  std::int64_t timeOffsetSeconds = 0;
  // Endpoint path ("/submitV2") to its switch.
  std::map<std::string, Fault> faults;
  std::string host = "127.0.0.1";
  int port = 0;  // 0: ephemeral
};

}  // namespace Services
