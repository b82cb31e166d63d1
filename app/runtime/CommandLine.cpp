#include "app/runtime/CommandLine.h"

#include <CLI/CLI.hpp>

namespace App {

std::variant<RunOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
  RunOptions options;
  CLI::App app{"noteswipe: tap the stack of bank notes"};
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_flag("--help-settings", options.helpSettings, "List every setting with its value and source, then exit");
  app.add_option("--data-dir", options.dataDir, "Persistent data folder");
  app.add_option("--settings", options.settingsFile, "Settings file")->check(CLI::ExistingFile);
  app.add_option("--set", options.assignments, "Set a setting, NAME=VALUE (repeatable)")
      ->each([](const std::string& value) {
        if (value.find('=') == std::string::npos || value.front() == '=') {
          throw CLI::ValidationError("--set", "expects NAME=VALUE, got '" + value + "'");
        }
      });
  std::uint32_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--fps", options.fps, "Frames per second (window cap, headless step)")->check(CLI::Range(1, 1000));
  app.add_option("--script", options.script, "Script to run")->check(CLI::ExistingFile);
  app.add_option("--dump-state", options.dumpState, "Write the state dump here at exit");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame here at exit");
  double maxSeconds = 0;
  auto* maxOption = app.add_option("--max-seconds", maxSeconds, "Stop after this much game time")
                        ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, app.help()};
  } catch (const CLI::ParseError& error) {
    return CommandLineExit{2, std::string(error.what()) + "\nRun with --help for the options."};
  }
  if (seedOption->count() > 0) options.seed = seed;
  if (maxOption->count() > 0) options.maxSeconds = maxSeconds;
  return options;
}

}  // namespace App
