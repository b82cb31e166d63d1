// A batch of simulated players: each in a worker process of this executable (`--jobs` at a time,
// each with its own temporary data folder), their rows joined in player order into one CSV, then
// the summary on stdout and the chart. A progress bar goes to stderr when it is a terminal.
#pragma once

#include "app/sim/PlayerProfile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Sim {

struct BatchOptions {
  std::filesystem::path profileFile;
  PlayerProfile profile;
  std::uint32_t players = 20;
  int days = 0;  // 0: the profile's days; else fewer or more days of play
  std::uint64_t seed = 1;
  unsigned jobs = 0;             // 0: one per core
  std::uint32_t shardIndex = 0;  // this run plays the players whose index % shardCount == shardIndex
  std::uint32_t shardCount = 1;
  std::filesystem::path csvFile;    // the joined rows
  std::filesystem::path chartFile;  // empty: no chart
  std::filesystem::path configFile;  // a remote configuration to serve instead of the shipped one
  std::filesystem::path workFolder;  // empty: a new folder under the system's temporary folder
  bool keep = false;                 // keep the players' data folders
  bool timing = false;               // print the simulation's speed to stderr
};

// 0 when every player finished; 1 with the failed players named on stderr.
int RunBatch(const BatchOptions& options);

// `merge`: joins CSVs (of shards of one run) in player order into `csvFile` when given, prints
// the summary and draws the chart when given. A player in two files is an error.
int MergeRuns(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& csvFile,
              const std::filesystem::path& chartFile);

}  // namespace Sim
