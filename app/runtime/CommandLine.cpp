/*
 * Binds the options to the fields of RunOptions, so parsing fills them directly. The seed and the
 * time limit go through locals instead, because their fields must stay unset when the option is
 * absent. Help and errors leave CLI11 as exceptions and are turned into a CommandLineExit here.
 */
#include "app/runtime/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <string>

namespace App {

std::variant<RunOptions, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
  RunOptions options;
  CLI::App app{"noteswipe: tap the stack of bank notes"};
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_flag("--help-settings", options.helpSettings, "List every setting with its value and source, then exit");
  app.add_option("--data-dir", options.dataDir, "Persistent data folder");
  app.add_option("--settings", options.settingsFile, "Settings file")->check(CLI::ExistingFile);
  // The check runs on each value during parsing, and its ValidationError is a ParseError, so the
  // handler below reports it. An empty value passes, as in NAME=, but an empty name does not.
  app.add_option("--set", options.assignments, "Set a setting, NAME=VALUE (repeatable)")
      ->each([](const std::string& value) {
        if (value.find('=') == std::string::npos || value.front() == '=') {
          throw CLI::ValidationError("--set", "expects NAME=VALUE, got '" + value + "'");
        }
      });
  std::string seed;
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random source (0 to 4294967295)");
  app.add_option("--fps", options.fps, "Frames per second (window cap, headless step)")->check(CLI::Range(1, 1000));
  app.add_option("--script", options.script, "Script to run")->check(CLI::ExistingFile);
  app.add_option("--dump-state", options.dumpState, "Write the state dump here at exit");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame here at exit");
  app.add_option("--record", options.record, "Write what the player does as a replayable script here");
  double maxSeconds = 0;
  auto* maxOption = app.add_option("--max-seconds", maxSeconds, "Stop after this much game time")
                        ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it must be caught first or --help would exit with
    // status 2.
    return CommandLineExit{0, app.help()};
  } catch (const CLI::ParseError& error) {
    return CommandLineExit{2, std::string(error.what()) + "\nRun with --help for the options."};
  }
  if (seedOption->count() > 0) {
    std::uint32_t value = 0;
    // The seed is kept as text for this strict reading: 4294967296 overflows, -1 and an empty text
    // do not parse, and 12x stops before its end. All of them are refused.
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (error != std::errc{} || end != seed.data() + seed.size()) {
      return CommandLineExit{2, "--seed needs a whole number from 0 to 4294967295, not '" + seed +
                                    "'\nRun with --help for the options."};
    }
    options.seed = value;
  }
  // The count tells an absent option from a given one, so no limit stays distinct from a limit of
  // 0.
  if (maxOption->count() > 0) options.maxSeconds = maxSeconds;
  return options;
}

}  // namespace App
