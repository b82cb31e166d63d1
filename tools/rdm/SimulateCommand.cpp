/*
 * Starts the simulator found beside the running executable and copies its standard output to the
 * caller's stream through a pipe. The child's error stream is not redirected. The order is fixed:
 * spawn, close the write end, read to the end, then wait for the status.
 */
#include "tools/rdm/SimulateCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <vector>

// POSIX leaves this declaration to the program; it hands the child the same environment.
extern char** environ;

namespace Tools {

int SimulateConfig(const std::string& configFile, const std::string& profile, std::ostream& out, std::ostream& err) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path simulator = self.parent_path() / "noteswipe-sim";
  if (error || !std::filesystem::exists(simulator)) {
    err << "cannot find the simulator beside " << self.string() << "\n";
    return 1;
  }
  std::vector<std::string> args = {simulator.string(), "--profile", profile, "--config", configFile,
                                   "--players", std::to_string(SimulatePlayers), "--days", std::to_string(SimulateDays),
                                   "--seed", "1"};
  // Holds pointers into the strings of args, which must stay unchanged until the spawn; the null
  // pointer ends the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    err << "cannot start the simulator\n";
    return 1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, simulator.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop would never see the end of the output.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    err << "cannot start " << simulator.string() << "\n";
    return 1;
  }
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.write(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  // Waits only after draining the pipe: a child blocked on a full pipe could not exit.
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace Tools
