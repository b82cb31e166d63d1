// A test fixture for tests that run an executable: a fresh folder per test (kept when the test
// fails, for a look at what the run left), a shell command's exit status and output, and the
// files it reads and writes. Single-threaded, as gtest runs a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace App::Testing {

struct ProcessRun {
  int status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string output;
};

// Runs `command` in the shell and collects what it writes on standard output (a command that
// wants its errors too ends in "2>&1").
inline ProcessRun RunCommand(const std::string& command) {
  ProcessRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProcessFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto file = folder / name;
    std::ofstream(file) << text;
    return file;
  }

  std::filesystem::path folder;
};

}  // namespace App::Testing
