// Runs the noteswipe-services executable as a developer does: ephemeral ports read from its
// output, a request to each stand-in, then SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Starts the services executable as a child process and checks it from outside: the lines it
// prints, its answers over HTTP, its exit status and the files it leaves. ServicesProcess owns the
// child and the read end of its output pipe. The first test reads two lines, redeem before
// logstore, takes a port from each with PortOf, sends its requests and then stops the child. The
// second one only waits for the exit. The fixture names a state folder after the test's own
// process id and removes it after each test.
extern char** environ;

namespace {

const std::filesystem::path Executable = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "services/app/noteswipe-services";

// The process with its stdout on a pipe; killed and reaped by the destructor if still running.
class ServicesProcess {
 public:
  explicit ServicesProcess(std::vector<std::string> arguments) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes standard output; the read end is closed there, so that
    // only the parent holds it.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    arguments.insert(arguments.begin(), Executable.string());
    std::vector<char*> argv;
    // The pointers go into the strings of arguments, so the path is inserted before this loop and
    // the vector stays unchanged until the spawn. The list must end with a null pointer.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&_pid, Executable.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent kept its own write end open, read would not report end of file after the
    // child's exit, and ReadLine would sit out its full ten seconds.
    close(pipeEnds[1]);
    _output = pipeEnds[0];
  }
  ~ServicesProcess() {
    // Wait sets _pid to -1 once the child is reaped, so a process id the system may have given to
    // another process is not signalled here.
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    close(_output);
  }

  // The next output line, or nullopt when none comes within ten seconds.
  std::optional<std::string> ReadLine() {
    // One deadline covers all reads for a line: each poll gets only the time left, so output that
    // trickles in without a newline cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (_buffer.find('\n') == std::string::npos) {
      pollfd waiting{_output, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[256];
      const ssize_t got = read(_output, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      _buffer.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = _buffer.find('\n');
    std::string line = _buffer.substr(0, end);
    // One read may bring several lines; what follows the newline stays in _buffer for the next
    // call.
    _buffer.erase(0, end + 1);
    return line;
  }

  // The exit status after the signal, or -1 when it did not end within ten seconds.
  int Stop(int signal) {
    kill(_pid, signal);
    return Wait();
  }
  int Wait() {
    // 1000 tries with 10 ms between them make up the ten seconds. With WNOHANG, waitpid returns 0
    // while the child still runs, and the loop goes on.
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        // A death by signal becomes 128 plus the signal number, as in shells: an unhandled SIGTERM
        // (15) gives 143 and cannot pass for the 0 of an orderly exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  pid_t _pid = -1;
  int _output = -1;
  std::string _buffer;
};

int PortOf(const std::string& line, const std::string& name) {
  const std::string prefix = name + " http://127.0.0.1:";
  // With start position 0, rfind can match only at the very beginning of the line. Any other line
  // fails the test and gives port 0 instead of reaching stoi.
  EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
  return line.rfind(prefix, 0) == 0 ? std::stoi(line.substr(prefix.size())) : 0;
}

class ServicesProcessTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(_state, error);
  }
  const std::filesystem::path _state =
      std::filesystem::temp_directory_path() / ("noteswipe-services-process-" + std::to_string(getpid()));
};

TEST_F(ServicesProcessTest, ServesBothOnEphemeralPortsAndStopsOnEitherSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    std::filesystem::remove_all(_state);
    ServicesProcess process({"--state-dir", _state.string(), "--time-offset", "86400", "--fault",
                             "/logstores/sdklog/track:status=503,times=1"});
    const std::optional<std::string> redeemLine = process.ReadLine();
    const std::optional<std::string> logStoreLine = process.ReadLine();
    ASSERT_TRUE(redeemLine && logStoreLine);
    const int redeemPort = PortOf(*redeemLine, "redeem");
    const int logStorePort = PortOf(*logStoreLine, "logstore");

    httplib::Client redeem("127.0.0.1", redeemPort);
    const auto time = redeem.Get("/timestamp");
    ASSERT_TRUE(time);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // The offset is passed in seconds and the timestamp is in milliseconds: 86400 s is 86400000
    // ms. The margin of 5000 ms covers the time between the two clock readings.
    EXPECT_NEAR(static_cast<double>(nlohmann::json::parse(time->body)["timestamp"].get<std::int64_t>() - now),
                86400000.0, 5000.0);

    httplib::Client logStore("127.0.0.1", logStorePort);
    const std::string batch = R"({"__logs__":[{"ev":"game_start"}]})";
    const httplib::Headers headers = {{"x-log-apiversion", "0.6.0"}, {"x-log-bodyrawsize", std::to_string(batch.size())}};
    // This post uses up times=1, so the identical one after it is accepted.
    const auto failed = logStore.Post("/logstores/sdklog/track", headers, batch, "application/json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    const auto stored = logStore.Post("/logstores/sdklog/track", headers, batch, "application/json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);

    EXPECT_EQ(process.Stop(signal), 0) << signal;
    std::ifstream records(_state / "logstore-records.jsonl");
    std::string line;
    EXPECT_TRUE(std::getline(records, line));
    EXPECT_EQ(line, R"({"ev":"game_start"})");
    EXPECT_TRUE(std::filesystem::exists(_state / "reviews.sqlite"));
  }
}

TEST_F(ServicesProcessTest, BadCommandLinesAndStartErrorsExitWithFailure) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fault", "/submitV2:explode"},
      {"--fault", "status=500"},
      {"--redeem-port", "70000"},
      {"--no-such-option"},
      {"--state-dir", "STATE", "--key", "short"},
      {"--state-dir", "STATE", "--fault", "/nowhere:status=500"},
  };
  for (std::vector<std::string> arguments : cases) {
    for (std::string& argument : arguments) {
      if (argument == "STATE") argument = _state.string();
    }
    ServicesProcess process(arguments);
    EXPECT_NE(process.Wait(), 0) << arguments.back();
  }
}

}  // namespace
