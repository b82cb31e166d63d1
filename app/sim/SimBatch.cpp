/*
 * Runs a batch of simulated players as child processes of this same executable, one process per
 * player and day, and joins their rows into one report. Each worker leaves its rows in its
 * player's folder; once no worker is left, the parent reads those files, sorts the rows and passes
 * them to Report. Merging takes CSV files of earlier runs through the same sort and report. The
 * counting in Report and the timing relies on that sort, which puts a player's rows side by side.
 */
#include "app/sim/SimBatch.h"

#include "app/sim/ReadOnlyOverlay.h"
#include "app/sim/SimChart.h"
#include "app/sim/SimRow.h"
#include "app/sim/SimSummary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

extern char** environ;

namespace Sim {
namespace {

namespace fs = std::filesystem;

fs::path PlayerFolder(const fs::path& work, std::uint32_t player) { return work / ("player-" + std::to_string(player)); }

// Starts `noteswipe-sim worker ...` for one day of one player, its output in the player's folder.
pid_t SpawnWorker(const BatchOptions& options, const fs::path& work, const fs::path& overlay, std::uint32_t player,
                  int day) {
  const fs::path folder = PlayerFolder(work, player);
  std::error_code ignored;
  if (day == 1) fs::remove_all(folder, ignored);  // a new install
  fs::create_directories(folder);
  std::vector<std::string> args = {"noteswipe-sim",
                                   "worker",
                                   "--profile",
                                   options.profileFile.string(),
                                   "--player",
                                   std::to_string(player),
                                   "--day",
                                   std::to_string(day),
                                   "--seed",
                                   std::to_string(options.seed),
                                   "--data-dir",
                                   (folder / "data").string(),
                                   "--csv",
                                   (folder / "rows.csv").string()};
  if (!overlay.empty()) {
    args.push_back("--readonly-dir");
    args.push_back(overlay.string());
  }
  // These pointers lead into the strings of `args`, so `args` must not change from here until the
  // spawn. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = (folder / "output.txt").string();
  // Appending keeps the output of a player's earlier days in the same file.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order they were added, so stderr is copied from stdout after stdout
  // already leads to the log.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // The worker is this very binary and inherits the environment; argv[0] is only a label.
  // posix_spawn returns its error number, which becomes a pid of -1 for the caller.
  const int error = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Draws a bar on stderr, redrawn in place with a carriage return, and stays silent when stderr is
// not a terminal, so logs do not fill with it.
class Progress {
 public:
  explicit Progress(std::size_t total) : _total(total), _shown(isatty(STDERR_FILENO) == 1) {}
  void Update(std::size_t done) const {
    if (!_shown) return;
    constexpr int width = 40;
    // An empty batch shows a full bar and avoids a division by zero. Otherwise the share is
    // rounded down: 3 of 14 fills 8 of the 40 places.
    const int filled = _total == 0 ? width : static_cast<int>(width * done / _total);
    std::fprintf(stderr, "\r[%s%s] %zu/%zu players", std::string(filled, '#').c_str(),
                 std::string(width - filled, ' ').c_str(), done, _total);
    if (done == _total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  std::size_t _total;
  bool _shown;
};

// Hands every line to the parser, the first included, so a worker's file is read without skipping
// a header. An error names the file and the line, counted from 1.
bool ReadRowsFile(const fs::path& file, std::vector<SimRow>& rows, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    std::string why;
    auto row = ParseCsvLine(line, why);
    if (!row) {
      error = file.string() + ": line " + std::to_string(number) + ": " + why;
      return false;
    }
    rows.push_back(*row);
  }
  return true;
}

// Orders by player, then step; rows equal in both keep the order they were read in.
void SortRows(std::vector<SimRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SimRow& a, const SimRow& b) { return a.player != b.player ? a.player < b.player : a.step < b.step; });
}

bool WriteCsv(const fs::path& file, const std::vector<SimRow>& rows, std::string& error) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  const fs::path partial = file.string() + ".partial";
  {
    // The block around this stream closes it before the rename below, so the buffered rows have
    // been handed over by then.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << CsvHeader() << '\n';
    for (const SimRow& row : rows) out << ToCsvLine(row) << '\n';
    if (!out) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  std::error_code renameError;
  // The partial file lies beside the target, so the rename stays within one folder and replaces an
  // older file in one step.
  fs::rename(partial, file, renameError);
  if (renameError) {
    error = "cannot write " + file.string() + ": " + renameError.message();
    return false;
  }
  return true;
}

// Writes the CSV, prints the summary, then draws the chart, and returns the process's exit status.
// An empty path skips that output. `rows` must already be sorted.
int Report(const std::string& title, const std::vector<SimRow>& rows, const fs::path& csvFile, const fs::path& chartFile) {
  std::string error;
  if (!csvFile.empty() && !WriteCsv(csvFile, rows, error)) {
    std::cerr << "noteswipe-sim: " << error << '\n';
    return 1;
  }
  std::size_t players = 0;
  // Counts the places where the player changes: rows of players 0, 0, 3, 3, 3 give 2.
  for (std::size_t i = 0; i < rows.size(); ++i) players += i == 0 || rows[i].player != rows[i - 1].player ? 1 : 0;
  std::cout << FormatSummary(title, players, Summarise(rows));
  if (!chartFile.empty() && !WriteBalanceChart(rows, title, chartFile, error)) {
    std::cerr << "noteswipe-sim: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int RunBatch(const BatchOptions& options) {
  std::vector<std::uint32_t> players;
  // Shards take turns, so no two share a player: index 1 of 4 shards with 10 players gets 1, 5 and
  // 9. The shard count must be at least 1 or the loop would not move on.
  for (std::uint32_t player = options.shardIndex; player < options.players; player += options.shardCount) {
    players.push_back(player);
  }
  fs::path work = options.workFolder;
  if (work.empty()) {
    // Simulated players' files need no durability: in memory where the system offers it, their
    // saves' syncs cost nothing.
    std::error_code ignored;
    const fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "noteswipe-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so `pattern` holds the real folder afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "noteswipe-sim: cannot make a work folder under " << base << '\n';
      return 1;
    }
    work = pattern;
  }
  fs::create_directories(work);
  fs::path overlay;
  if (!options.configFile.empty()) {
    std::string error;
    overlay = work / "readonly";
    if (!MakeReadOnlyOverlay(options.configFile, overlay, error)) {
      std::cerr << "noteswipe-sim: " << error << '\n';
      return 1;
    }
  }

  const auto startedAt = std::chrono::steady_clock::now();
  // Each player's days run one after another, players side by side.
  const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  const int days = options.profile.days;
  // One day of one player, either waiting in `ready` or being run by the process it is filed
  // under.
  struct Running {
    std::uint32_t player;
    int day;
  };
  std::map<pid_t, Running> running;
  std::vector<Running> ready;  // players whose next day may start
  // `ready` is used as a stack, so filling it backwards starts the lowest player first. A next day
  // pushed later lands on top and goes before players not yet begun.
  for (auto it = players.rbegin(); it != players.rend(); ++it) ready.push_back({*it, 1});
  std::vector<std::uint32_t> failed;
  std::size_t done = 0;
  // The unit of progress is one day of one player: 10 players over 7 days make 70.
  const Progress progress(players.size() * static_cast<std::size_t>(days));
  progress.Update(0);
  while (!ready.empty() || !running.empty()) {
    while (running.size() < jobs && !ready.empty()) {
      const Running next = ready.back();
      ready.pop_back();
      const pid_t pid = SpawnWorker(options, work, overlay, next.player, next.day);
      if (pid < 0) {
        failed.push_back(next.player);
        // Counts this day and those after it, which will not run, so the bar still reaches its
        // end: failing on day 3 of 7 adds 5.
        done += static_cast<std::size_t>(days - next.day + 1);
      } else {
        running.emplace(pid, next);
      }
    }
    // Reached when every start failed; `ready` is empty by then, so the loop ends instead of
    // waiting for a child that does not exist.
    if (running.empty()) continue;
    int status = 0;
    const pid_t ended = waitpid(-1, &status, 0);
    if (ended < 0) break;
    const auto found = running.find(ended);
    if (found == running.end()) continue;
    const Running day = found->second;
    running.erase(found);
    // Death by a signal counts as failure just like a non-zero exit, and the player's later days
    // are not queued.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failed.push_back(day.player);
      done += static_cast<std::size_t>(days - day.day + 1);
    } else {
      ++done;
      // The next day is queued only after the last one has exited, so two workers never share a
      // player's folder.
      if (day.day < days) ready.push_back({day.player, day.day + 1});
    }
    progress.Update(done);
  }

  std::vector<SimRow> rows;
  for (const std::uint32_t player : players) {
    if (std::find(failed.begin(), failed.end(), player) != failed.end()) continue;
    std::string error;
    if (!ReadRowsFile(PlayerFolder(work, player) / "rows.csv", rows, error)) {
      std::cerr << "noteswipe-sim: " << error << '\n';
      failed.push_back(player);
    }
  }
  for (const std::uint32_t player : failed) {
    std::cerr << "noteswipe-sim: player " << player << " failed; its output is in "
              << (PlayerFolder(work, player) / "output.txt") << '\n';
  }
  // After any failure the folder stays, since the messages above point to output files in it.
  if (failed.empty() && !options.keep) {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }
  SortRows(rows);
  if (options.timing) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    double played = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Play time is a running total, so only a player's last row counts: 60, 120, 130 adds 130.
      if (i + 1 == rows.size() || rows[i + 1].player != rows[i].player) played += rows[i].playSeconds;
    }
    // A player's days cannot overlap, so 16 jobs with 3 players count as 3. The floor of 1 keeps
    // the division below valid when there are no players.
    const auto busy = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(1, players.size())));
    std::fprintf(stderr,
                 "noteswipe-sim: %.0f player-seconds in %.2f s on %u jobs: %.0f player-seconds per wall second, %.0f per job\n",
                 played, wall, busy, played / wall, played / wall / busy);
  }
  const std::string title = "noteswipe-sim: profile " + options.profile.name +
                            (options.configFile.empty() ? "" : ", configuration " + options.configFile.filename().string());
  const int status = Report(title, rows, options.csvFile, options.chartFile);
  // The players that succeeded are still reported, but one failed player makes the whole batch
  // exit with 1.
  return failed.empty() ? status : 1;
}

// Joins the CSV files of separate runs, such as shards, and stops at the first unreadable file or
// player found under two paths, before any output is written.
int MergeRuns(const std::vector<fs::path>& inputs, const fs::path& csvFile, const fs::path& chartFile) {
  std::vector<SimRow> rows;
  std::map<std::uint32_t, fs::path> owner;
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    std::vector<SimRow> part;
    std::string error;
    if (!in || !ReadCsv(in, part, error)) {
      std::cerr << "noteswipe-sim: " << input.string() << ": " << (in ? error : "cannot read it") << '\n';
      return 1;
    }
    for (const SimRow& row : part) {
      // emplace keeps the first file seen for a player. Later rows from that same file pass, but
      // if player 4 came from a.csv, a row for 4 in b.csv is refused.
      const auto [at, added] = owner.emplace(row.player, input);
      if (!added && at->second != input) {
        std::cerr << "noteswipe-sim: player " << row.player << " is in both " << at->second.string() << " and "
                  << input.string() << '\n';
        return 1;
      }
    }
    rows.insert(rows.end(), part.begin(), part.end());
  }
  SortRows(rows);
  return Report("noteswipe-sim: merged " + std::to_string(inputs.size()) + " files", rows, csvFile, chartFile);
}

}  // namespace Sim
