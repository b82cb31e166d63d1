// Runs the real game executable headless in a fresh folder per test, in UTC so local dates are
// the same on any machine, and reads what it leaves.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace App::Testing {

struct ProcessRun {
  int status = -1;
  std::string output;
};

class GameProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testing::TempDir()) /
             ("noteswipe-clock-" + std::to_string(getpid()) + "-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(folder);
  }
  // The game with `arguments`, in data folder `data` (relative to the test's folder).
  ProcessRun Run(const std::string& arguments, const std::string& data = "data") const {
    const std::string command = "cd '" + folder.string() + "' && TZ=UTC " + std::string(NOTESWIPE_GAME_EXE) +
                                " --headless --data-dir '" + (folder / data).string() + "' " + arguments + " 2>&1";
    ProcessRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto file = folder / name;
    std::ofstream(file) << text;
    return file;
  }
  static nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::filesystem::path folder;
};

}  // namespace App::Testing
