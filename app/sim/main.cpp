// noteswipe-sim: simulated players through the real game, for the people who tune its economy.
// See docs/simulator.md.
//   noteswipe-sim [run] --profile NAME|FILE [--players N] [--days D] [--seed S] [--jobs J] [--shard I/N]
//                 [--csv FILE] [--chart FILE] [--config FILE] [--work DIR] [--keep]
//   noteswipe-sim merge CSV... [--csv FILE] [--chart FILE]
//   noteswipe-sim worker ...   (one day of one player; started by run)
#include "app/sim/ReadOnlyOverlay.h"
#include "app/sim/SimBatch.h"
#include "app/sim/SimWorker.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Resolves the argument against the sim folder of the built data, then loads the file it names.
// The loader answers with either an error text or a profile; an error goes to standard error and
// gives false, with `profile` left as it was. `file` is set before the load, so it holds the
// resolved path even on failure.
bool LoadProfile(const std::string& argument, Sim::PlayerProfile& profile, std::filesystem::path& file) {
  file = Sim::ResolveProfile(argument, Sim::BuiltDataFolder() / "sim");
  auto loaded = Sim::LoadPlayerProfile(file);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::cerr << "noteswipe-sim: " << *error << '\n';
    return false;
  }
  profile = std::get<Sim::PlayerProfile>(std::move(loaded));
  return true;
}

// Splits "I/N" by letting the first conversion stop at the slash and demanding that the second use
// up all the rest. For "2/8" the first stops at position 1, the rest is "8", and the outputs
// become 2 and 8; "2/8x" fails because a character is left over. The outputs are written only on
// success.
bool ParseShard(const std::string& text, std::uint32_t& index, std::uint32_t& count) {
  unsigned long i = 0, n = 0;
  char slash = 0;
  std::size_t used = 0;
  try {
    // Throws when there are no digits or the number is out of range; the catch below turns both
    // into a plain false.
    i = std::stoul(text, &used);
    if (used >= text.size() || text[used] != '/') return false;
    slash = text[used];
    const std::string rest = text.substr(used + 1);
    n = std::stoul(rest, &used);
    if (used != rest.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (slash != '/' || n == 0 || i >= n || n > 1000000) return false;
  index = static_cast<std::uint32_t>(i);
  count = static_cast<std::uint32_t>(n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"noteswipe-sim: simulated players through the real game"};
  // Zero subcommands are allowed, so bare options work without the word `run`.
  app.require_subcommand(0, 1);

  Sim::BatchOptions batch;
  std::string profileArgument = "regular";
  std::string shard = "0/1";
  // Called for both the top level and `run`, binding the same variables each time, so an option
  // ends up in the same `batch` on either side of the subcommand's name.
  const auto addRunOptions = [&](CLI::App& command) {
    command.add_option("--profile", profileArgument, "a shipped profile (casual, regular, grinder) or a profile file");
    command.add_option("--players", batch.players, "simulated players")->check(CLI::Range(1u, 100000000u));
    command.add_option("--days", batch.days, "days of play instead of the profile's")->check(CLI::Range(1, 365));
    command.add_option("--seed", batch.seed, "the run's seed; each player's seeds derive from it");
    command.add_option("--jobs", batch.jobs, "players at a time (default: one per core)")->check(CLI::Range(1u, 4096u));
    command.add_option("--shard", shard, "I/N: play only the players whose index modulo N is I");
    command.add_option("--csv", batch.csvFile, "the rows of every player and step");
    command.add_option("--chart", batch.chartFile, "a PNG of balance against play time");
    command.add_option("--config", batch.configFile, "a remote configuration to serve instead of the shipped one");
    command.add_option("--work", batch.workFolder, "the players' data folders (default: a new temporary folder)");
    command.add_flag("--keep", batch.keep, "keep the players' data folders");
    command.add_flag("--timing", batch.timing, "print the speed: player-seconds per wall second, in all and per job");
  };
  addRunOptions(app);
  CLI::App* run = app.add_subcommand("run", "simulate players (the default)");
  addRunOptions(*run);

  std::vector<std::filesystem::path> inputs;
  std::filesystem::path mergedCsv, mergedChart;
  CLI::App* merge = app.add_subcommand("merge", "join the CSVs of shards into one summary");
  merge->add_option("inputs", inputs, "CSV files")->required()->check(CLI::ExistingFile);
  merge->add_option("--csv", mergedCsv, "the joined rows");
  merge->add_option("--chart", mergedChart, "a PNG of balance against play time");

  Sim::WorkerOptions worker;
  std::string workerProfile;
  CLI::App* workerCommand = app.add_subcommand("worker", "one day of one player (started by run)");
  // An empty group keeps this subcommand out of the help text.
  workerCommand->group("");
  workerCommand->add_option("--profile", workerProfile)->required();
  workerCommand->add_option("--player", worker.player)->required();
  workerCommand->add_option("--day", worker.day)->required()->check(CLI::Range(1, 365));
  workerCommand->add_option("--seed", worker.seed)->required();
  workerCommand->add_option("--data-dir", worker.dataDir)->required();
  workerCommand->add_option("--csv", worker.csvFile)->required();
  // The one worker option that may be left out.
  workerCommand->add_option("--readonly-dir", worker.readOnlyDataDir);


  // Returns from main on a parse error or a help request, so everything below sees only options
  // that passed their checks.
  CLI11_PARSE(app, argc, argv);

  // `merge` and `worker` leave here; `run` and no subcommand at all both fall through to the batch
  // below.
  if (merge->parsed()) return Sim::MergeRuns(inputs, mergedCsv, mergedChart);
  if (workerCommand->parsed()) {
    std::filesystem::path file;
    if (!LoadProfile(workerProfile, worker.profile, file)) return 2;
    return Sim::RunWorker(worker);
  }
  // The default "0/1" gives index 0 of 1, and since any index modulo 1 is 0, it selects all the
  // players.
  if (!ParseShard(shard, batch.shardIndex, batch.shardCount)) {
    std::cerr << "noteswipe-sim: --shard needs I/N with 0 <= I < N, not '" << shard << "'\n";
    return 2;
  }
  if (!LoadProfile(profileArgument, batch.profile, batch.profileFile)) return 2;
  // The option's range starts at 1, so a zero here can only mean that --days was not given, and
  // the profile's own length stands.
  if (batch.days != 0) batch.profile.days = batch.days;
  // Made absolute so that the path names the same file from any working directory.
  batch.profileFile = std::filesystem::absolute(batch.profileFile);
  return Sim::RunBatch(batch);
}
