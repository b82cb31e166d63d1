// One day of one simulated player in this process: the real game headless (null renderer, the
// embedded stand-ins, the player's own data folder, kept from day to day as a phone keeps it)
// driven by a PlayerDriver from 09:00 of that day. Its rows are appended to `csvFile`; the day
// goes on from the file's last row (the totals and play time of the days before). The game has
// process-wide state, and a phone starts the app anew on another day, so a process runs one day.
// Returns 0 when the player played every sitting of the day, else 1 with the reason on stderr.
#pragma once

#include "app/sim/PlayerProfile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Sim {

// The headless step of a simulation: taps, tweens and timers behave at ten frames a second, and
// it is six times cheaper than the game's sixty.
inline constexpr int SimulationFps = 10;

struct WorkerOptions {
  PlayerProfile profile;
  std::uint32_t player = 0;
  int day = 1;
  std::uint64_t seed = 0;                 // the run's seed; the player's own seeds derive from it
  std::filesystem::path dataDir;          // the player's persistent data folder (fresh)
  std::filesystem::path readOnlyDataDir;  // empty: the built data folder
  std::filesystem::path csvFile;
};

int RunWorker(const WorkerOptions& options);

// The seeds of player `player` of a run seeded `seed`: the game's, and the player's own
// decisions'. Independent of --jobs and --shard.
std::uint32_t GameSeed(std::uint64_t seed, std::uint32_t player);
std::uint64_t DecisionSeed(std::uint64_t seed, std::uint32_t player, int day);

// The clock.start setting of a day: its first sitting at 09:00 UTC (a worker's time zone is
// UTC), day 1 being 2 March 2026.
std::string DayStart(int day);

}  // namespace Sim
