// The game's command line (docs/scripting.md): parsed with CLI11 into plain options. Parsing
// never exits the process: help and errors come back as text and an exit status for main.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace App {

struct RunOptions {
  bool headless = false;
  std::filesystem::path dataDir;       // empty: the default persistent folder
  std::filesystem::path settingsFile;  // empty: <data dir>/settings.txt when it exists
  std::vector<std::string> assignments;  // --set NAME=VALUE, in order
  std::optional<std::uint32_t> seed;
  int fps = 60;
  std::filesystem::path script;
  std::filesystem::path dumpState;
  std::filesystem::path screenshot;
  std::filesystem::path record;  // write what the player does as a script here
  std::optional<double> maxSeconds;
  bool helpSettings = false;  // list every setting with its value and source, then exit
};

struct CommandLineExit {
  int status = 0;       // 0 for --help, 2 for a bad command line
  std::string message;  // what to print (help text or the error)
};

std::variant<RunOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv);

}  // namespace App
