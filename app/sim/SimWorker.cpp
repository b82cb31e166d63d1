#include "app/sim/SimWorker.h"

#include "app/noteswipe/EmbeddedServices.h"
#include "app/noteswipe/NoteswipeGame.h"
#include "app/runtime/GameApp.h"
#include "app/sim/PlayerDriver.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

namespace Sim {
namespace {

// splitmix64: a well-mixed 64-bit value from a counter.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

}  // namespace

std::uint32_t GameSeed(std::uint64_t seed, std::uint32_t player) {
  return static_cast<std::uint32_t>(Mix(seed * 0x100000001ull + player) >> 32);
}

std::uint64_t DecisionSeed(std::uint64_t seed, std::uint32_t player, int day) {
  return Mix(Mix(Mix(seed) ^ (player + 1ull)) ^ static_cast<std::uint64_t>(day));
}

std::string DayStart(int day) {
  std::tm start{};
  start.tm_year = 2026 - 1900;
  start.tm_mon = 2;
  start.tm_mday = 2 + (day - 1);
  start.tm_hour = 9;
  const std::time_t at = timegm(&start);
  std::tm normalised{};
  gmtime_r(&at, &normalised);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &normalised);
  return text;
}

namespace {

// The last row in the file, if there is one (the day before's end).
std::optional<SimRow> LastRow(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  if (last.empty()) return std::nullopt;
  return ParseCsvLine(last, error);
}

}  // namespace

int RunWorker(const WorkerOptions& options) {
  // Local dates are the same on every machine of a batch.
  setenv("TZ", "UTC", 1);
  tzset();

  std::string error;
  const std::optional<SimRow> carried = LastRow(options.csvFile, error);
  if (!error.empty()) {
    std::cerr << "noteswipe-sim: " << options.csvFile.string() << ": " << error << '\n';
    return 1;
  }
  App::RunOptions run;
  run.headless = true;
  run.dataDir = options.dataDir;
  const std::uint32_t gameSeed = GameSeed(options.seed, options.player) + static_cast<std::uint32_t>(options.day);
  run.seed = gameSeed;
  run.fps = SimulationFps;
  // Ads load at once and end when the player ends them: the stand-in network's latency and show
  // run on the wall clock, which headless frames outrun by hundreds of times.
  run.assignments = {"ads.auto_finish=false", "ads.load_latency=0", "ads.seed=" + std::to_string(gameSeed % 1000000 + 1),
                     "clock.start=" + DayStart(options.day)};
  if (!options.readOnlyDataDir.empty()) run.assignments.push_back("data.readonly_dir=" + options.readOnlyDataDir.string());

  std::ofstream csv(options.csvFile, std::ios::binary | std::ios::app);
  if (!csv) {
    std::cerr << "noteswipe-sim: cannot write " << options.csvFile.string() << '\n';
    return 1;
  }
  // A day's rows reach the file only when the day is complete, so a killed day can be run again.
  std::string rows;
  App::EmbeddedServices services;
  App::GameHooks hooks = App::MakeNoteswipeHooks(services);
  hooks.makeDriver = [&options, &carried, &rows](App::ScriptHost& host) {
    return std::make_unique<PlayerDriver>(options.profile, options.player, options.day, carried,
                                          DecisionSeed(options.seed, options.player, options.day), host,
                                          [&rows](const SimRow& row) { rows += ToCsvLine(row) + '\n'; });
  };
  const int status = App::RunGame(run, hooks);
  if (status != 0) {
    std::cerr << "noteswipe-sim: player " << options.player << " did not finish day " << options.day << " (status "
              << status << ")\n";
    return 1;
  }
  csv << rows;
  csv.close();
  if (!csv) {
    std::cerr << "noteswipe-sim: cannot write " << options.csvFile.string() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace Sim
