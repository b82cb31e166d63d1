/*
 * Turns argv into the option structs of the two services. CLI11 fills plain values and locals
 * first; the collected fault texts are then split, parsed and sorted to the service that owns the
 * endpoint. Shared or derived values, the host and the two file paths, are filled in last because
 * they depend on the complete command line. Help and errors leave through one catch block that
 * sets the exit code.
 */
#include "services/app/ServicesCommandLine.h"

#include <CLI/CLI.hpp>

namespace Services {

std::optional<std::pair<std::string, Fault>> ParseEndpointFault(const std::string& text, std::string& error) {
  // The first colon splits: "/submitV2:status=500,times=1" gives "/submitV2" and
  // "status=500,times=1". A text starting with a colon has no endpoint and is refused.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) {
    error = "a fault is ENDPOINT:SWITCHES, for example /submitV2:status=500";
    return std::nullopt;
  }
  std::string endpoint = text.substr(0, colon);
  // The leading slash may be left out on the command line; "submitV2" becomes "/submitV2", the
  // form used as the key of the fault maps.
  if (endpoint.front() != '/') endpoint.insert(endpoint.begin(), '/');
  const FaultParse parsed = ParseFault(text.substr(colon + 1));
  if (!parsed.fault) {
    error = parsed.error;
    return std::nullopt;
  }
  return std::make_pair(endpoint, *parsed.fault);
}

std::optional<ServicesCommandLine> ParseServicesCommandLine(int argc, char** argv, int& exitCode) {
  CLI::App app("Stand-ins of the redeem service and the log store, for development and tests, on loopback.");
  ServicesCommandLine line;
  std::string host = "127.0.0.1";
  std::filesystem::path stateDir = "noteswipe-services-state";
  // Optional rather than preset, because the default location depends on --state-dir, which is
  // known only after parsing.
  std::optional<std::filesystem::path> database;
  std::optional<std::filesystem::path> records;
  std::vector<std::string> faults;
  app.add_option("--host", host, "address both servers listen on")->capture_default_str();
  app.add_option("--redeem-port", line.redeem.port, "port of the redeem service (0: ephemeral, printed)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--logstore-port", line.logStore.port, "port of the log store (0: ephemeral, printed)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", line.redeem.dataDir, "folder of redeem_config.json and review_rules.json")
      ->capture_default_str();
  app.add_option("--config", line.redeem.configFile, "configuration file served (instead of the data folder's)");
  app.add_option("--rules", line.redeem.rulesFile, "review rules file (instead of the data folder's)");
  app.add_option("--state-dir", stateDir, "folder of the review database and the records file")
      ->capture_default_str();
  app.add_option("--database", database, "review database file (default: STATE_DIR/reviews.sqlite)");
  app.add_option("--records", records, "log-store records file (default: STATE_DIR/logstore-records.jsonl)");
  // The environment variable is used when the option is not given; an explicit --key wins over it.
  app.add_option("--key", line.redeem.key, "the 16-character AES key (default: the game's example key)")
      ->envname("NOTESWIPE_REDEEM_KEY");
  app.add_option("--time-offset", line.redeem.timeOffsetSeconds, "seconds added to the redeem service's clock");
  app.add_option("--fault", faults,
                 "ENDPOINT:SWITCHES, repeatable; switches delay=MS, status=CODE, notbase64, wrongkey, drop, "
                 "oversized[=BYTES], times=N (comma-separated)");
  try {
    app.parse(argc, argv);
    // Done inside the try so that a malformed fault is reported and exits exactly like an error
    // CLI11 finds itself.
    for (const std::string& text : faults) {
      std::string error;
      const auto fault = ParseEndpointFault(text, error);
      if (!fault) throw CLI::ValidationError("--fault", error);
      // This one path belongs to the log store; every other endpoint goes to the redeem service,
      // and its name is not checked here. When an endpoint is given twice, the later fault
      // replaces the earlier.
      if (fault->first == "/logstores/sdklog/track") {
        line.logStore.faults[fault->first] = fault->second;
      } else {
        line.redeem.faults[fault->first] = fault->second;
      }
    }
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help, so this prints either the help text or the error and returns
    // the matching status, 0 for help.
    exitCode = app.exit(error);
    return std::nullopt;
  }
  line.redeem.host = host;
  line.logStore.host = host;
  // With --state-dir /tmp/s the database is /tmp/s/reviews.sqlite; an explicit --database is taken
  // as it is and not placed under the state folder.
  line.redeem.databasePath = database.value_or(stateDir / "reviews.sqlite");
  line.logStore.recordsFile = records.value_or(stateDir / "logstore-records.jsonl");
  return line;
}

}  // namespace Services
